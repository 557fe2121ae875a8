#!/usr/bin/python3
"""Stands in for the desktop portal's Inhibit on the session bus, for the sleep tests.

  fake_portal.py LOG
      Each Inhibit call appends "MS Inhibit FLAGS REASON" to LOG and answers with a new request object; each
      Close of such a request appends "MS Close"; MS is CLOCK_MONOTONIC in milliseconds. A request whose caller
      leaves the bus is logged as "MS Gone", as the real portal drops it.

Prints "ready" once it holds org.freedesktop.portal.Desktop; runs until it is ended.
"""
import os
import sys
import time

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus_stand_in  # noqa: E402

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INHIBIT = """
<node>
  <interface name="org.freedesktop.portal.Inhibit">
    <method name="Inhibit">
      <arg name="window" type="s" direction="in"/>
      <arg name="flags" type="u" direction="in"/>
      <arg name="options" type="a{sv}" direction="in"/>
      <arg name="handle" type="o" direction="out"/>
    </method>
  </interface>
</node>
"""
REQUEST = """
<node>
  <interface name="org.freedesktop.portal.Request">
    <method name="Close"/>
  </interface>
</node>
"""


def main(argv):
    log = argv[1]
    bus = bus_stand_in.connect(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    request_node = Gio.DBusNodeInfo.new_for_xml(REQUEST)
    requests = {}
    count = [0]

    def write(line):
        with open(log, "a") as out:
            out.write(f"{int(time.monotonic() * 1000)} {line}\n")

    def drop(path, why):
        registration = requests.pop(path, None)
        if registration is not None:
            bus.unregister_object(registration)
            write(why)

    def on_request(connection, sender, path, interface, method, parameters, invocation):
        drop(path, "Close")
        invocation.return_value(None)

    def on_inhibit(connection, sender, path, interface, method, parameters, invocation):
        _, flags, options = parameters.unpack()
        count[0] += 1
        handle = f"{PATH}/request/{sender[1:].replace('.', '_')}/q{count[0]}"
        requests[handle] = bus.register_object(handle, request_node.interfaces[0], on_request, None, None)
        write(f"Inhibit {flags} {options.get('reason', '')}")
        invocation.return_value(GLib.Variant("(o)", (handle,)))

    def on_owner_changed(connection, sender, path, interface, signal, parameters):
        name, _, new_owner = parameters.unpack()
        if name.startswith(":") and not new_owner:
            for handle in [h for h in requests if f"/request/{name[1:].replace('.', '_')}/" in h]:
                drop(handle, "Gone")

    node = Gio.DBusNodeInfo.new_for_xml(INHIBIT)
    bus.register_object(PATH, node.interfaces[0], on_inhibit, None, None)
    bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                         "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE, on_owner_changed)
    bus_stand_in.own_and_serve(bus, NAME)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
