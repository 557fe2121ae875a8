#!/usr/bin/python3
"""Stands in for logind's Manager on the bus at DBUS_SYSTEM_BUS_ADDRESS, for the shutdown tests.

  fake_logind.py MODE LOG
      MODE accept: PowerOff answers with an empty reply; refuse: with the error
      org.freedesktop.DBus.Error.AccessDenied "Access denied".
      Each PowerOff call appends "PowerOff <argument> <interactive authorisation allowed>" to LOG.

Prints "ready" once it holds org.freedesktop.login1; runs until it is ended.
"""
import os
import sys

from gi.repository import Gio

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus_stand_in  # noqa: E402

NAME = "org.freedesktop.login1"
PATH = "/org/freedesktop/login1"
INTERFACE = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="PowerOff"><arg name="interactive" type="b" direction="in"/></method>
  </interface>
</node>
"""


def main(argv):
    mode, log = argv[1], argv[2]
    if mode not in ("accept", "refuse"):
        sys.exit(f"unknown mode {mode}")
    bus = bus_stand_in.connect(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        allowed = bool(invocation.get_message().get_flags() & Gio.DBusMessageFlags.ALLOW_INTERACTIVE_AUTHORIZATION)
        with open(log, "a") as out:
            out.write(f"{method} {parameters.unpack()[0]} {allowed}\n")
        if mode == "refuse":
            invocation.return_dbus_error("org.freedesktop.DBus.Error.AccessDenied", "Access denied")
        else:
            invocation.return_value(None)

    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    bus.register_object(PATH, node.interfaces[0], on_call, None, None)
    bus_stand_in.own_and_serve(bus, NAME)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
