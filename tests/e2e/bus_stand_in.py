"""What the tests' stand-ins for system services (fake_logind.py, fake_portal.py) share: a connection to a bus of
the test's own, and owning a name on it before saying "ready"."""
import sys

from gi.repository import Gio, GLib


def connect(address):
    return Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )


def own_and_serve(bus, name):
    """Owns `name` (or exits), prints "ready" for the test's waiting loop, and serves until the process is ended."""
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                          GLib.Variant("(su)", (name, 4)), GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None)
    if reply.unpack()[0] != 1:
        sys.exit(f"could not own {name}")
    print("ready", flush=True)
    GLib.MainLoop().run()
