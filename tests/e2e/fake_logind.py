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

from gi.repository import Gio, GLib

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
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SYSTEM_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )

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
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                          GLib.Variant("(su)", (NAME, 4)), GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None)
    if reply.unpack()[0] != 1:
        sys.exit(f"could not own {NAME}")
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
