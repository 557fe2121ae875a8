#!/usr/bin/python3
"""Reads and drives the program's main window over the accessibility bus, as a screen reader does.

  atspi_window.py press [GROUP/]NAME [TIMEOUT]  press the push button, check box or option NAME inside the control
        named GROUP (anywhere in the window without one), by its first action, as a screen reader does (a check
        box's or an option's toggles it)
  atspi_window.py click GROUP/NAME [TIMEOUT]  click the control NAME (any role) inside GROUP with the mouse,
        through xdotool, as a user does
  atspi_window.py locate GROUP/NAME [TIMEOUT]  print the screen point "X Y" that click would click
  atspi_window.py set-value GROUP/NAME VALUE  set the value of the control NAME (a slider) inside GROUP, as a
        screen reader does (no mouse button is released over it)
  atspi_window.py marks                       print the track entries' marks, joined by commas
  atspi_window.py wait-marks MARKS TIMEOUT    wait until the marks, joined by commas, equal MARKS
  atspi_window.py wait-playing TIMEOUT        wait until an entry is marked playing
  atspi_window.py press-and-watch GROUP/NAME TIMEOUT STATE...
        press the button, then watch the marks until they reach the last STATE after a change;
        every state seen must be one of the STATEs, in their order (a quick one may be missed)

  atspi_window.py texts                       print the track entries' texts, one a line
  atspi_window.py wait-lengths COUNT TIMEOUT  wait until the list holds COUNT entries, each with a Length, then
        print each entry's text and Length, tab-separated, one a line
  atspi_window.py title                       print the main window's title
  atspi_window.py wait-status PATTERN TIMEOUT wait until the status bar's line holds PATTERN (a plain text)
  atspi_window.py wait-status-gone PATTERN TIMEOUT  wait until the status bar's line no longer holds PATTERN
  atspi_window.py wait-label NAME PATTERN TIMEOUT  wait until the label NAME shows a text holding PATTERN
  atspi_window.py wait-value NAME VALUE TIMEOUT  wait until the slider NAME shows VALUE
  atspi_window.py extents NAME                print the slider NAME's place on the screen: x y width height

Every wait is bounded; a timeout exits with status 1 and says what was last seen.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "Quorvane"


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP_NAME:
            return app
    return None


def descendants(acc, depth=0):
    if depth > 25:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def main_frame(app):
    for i in range(app.childCount):
        frame = app.getChildAtIndex(i)
        if frame is not None and frame.getRoleName() == "frame" and frame.name.startswith(APP_NAME):
            return frame
    return None


def find(group, role, name):
    app = find_app()
    frame = main_frame(app) if app else None
    if frame is None:
        return None
    for container in descendants(frame):
        if container.name == group:
            for acc in descendants(container):
                if (role is None or acc.getRoleName() == role) and acc.name == name:
                    return acc
    return None


def until(look, timeout, what):
    """Runs look() every 0.2 s until it answers something other than None, for at most timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = look()
            if found is not None:
                return found
        except GLib.GError:
            pass  # a window still being built, or a program that has just ended; look again
        if time.monotonic() > deadline:
            sys.exit(f"no {what} within {timeout} s")
        time.sleep(0.2)


PRESSABLE = ("push button", "check box", "radio button", "toggle button")


def find_anywhere(role, name):
    app = find_app()
    frame = main_frame(app) if app else None
    if frame is None:
        return None
    for acc in descendants(frame):
        if acc.getRoleName() == role and acc.name == name:
            return acc
    return None


def press(path, timeout):
    group, _, name = path.rpartition("/")

    def pressable():
        for role in PRESSABLE:
            control = find(group, role, name) if group else find_anywhere(role, name)
            if control is not None:
                return control
        return None

    control = until(pressable, timeout, f"button, check box or option {path!r} to press")
    control.queryAction().doAction(0)


def click(path, timeout):
    x, y = locate(path, timeout)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def locate(path, timeout):
    group, name = path.split("/")

    def point():
        control = find(group, None, name)
        if control is None:
            return None
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width <= 0 or box.height <= 0:
            return None
        # Near the left edge: a check box or option reacts to its box as well as to its caption.
        return box.x + min(8, box.width // 2), box.y + box.height // 2

    return until(point, timeout, f"control {path!r} on the screen")


def track_table(timeout):
    """The track list's table interface, found once: polling it alone keeps each look quick."""

    def table():
        app = find_app()
        frame = main_frame(app) if app else None
        if frame is None:
            return None
        for acc in descendants(frame):
            if acc.getRoleName() in ("tree table", "table", "tree", "list") and acc.name == "Track list":
                return acc.queryTable()
        return None

    return until(table, timeout, "track list")


def marks(table):
    """The marks joined by commas: the first cell of each row carries its mark as its description."""
    return ",".join(table.getAccessibleAt(row, 0).description for row in range(table.nRows))


def frame_now(timeout):
    deadline = time.monotonic() + timeout
    while True:
        try:
            app = find_app()
            frame = main_frame(app) if app else None
            if frame is not None:
                return frame
        except GLib.GError:
            pass
        if time.monotonic() > deadline:
            sys.exit(f"no main window within {timeout} s")
        time.sleep(0.2)


def find_role(role, name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        try:
            for acc in descendants(frame_now(timeout)):
                if acc.getRoleName() == role and acc.name == name:
                    return acc
        except GLib.GError:
            pass
        if time.monotonic() > deadline:
            sys.exit(f"no {role} {name!r} within {timeout} s")
        time.sleep(0.2)


def wait_for(read, accept, what, timeout):
    deadline = time.monotonic() + timeout
    seen = None
    while time.monotonic() < deadline:
        try:
            seen = read()
        except GLib.GError:
            seen = None
        if seen is not None and accept(seen):
            print(seen)
            return 0
        time.sleep(0.1)
    sys.exit(f"{what}: last seen {seen!r} after {timeout} s")


def main(argv):
    command = argv[1]
    if command == "press":
        press(argv[2], float(argv[3]) if len(argv) > 3 else 30)
    elif command == "click":
        click(argv[2], float(argv[3]) if len(argv) > 3 else 30)
    elif command == "locate":
        print(*locate(argv[2], float(argv[3]) if len(argv) > 3 else 30))
    elif command == "set-value":
        group, name = argv[2].split("/")
        control = find(group, None, name)
        if control is None:
            sys.exit(f"no control {argv[2]!r}")
        control.queryValue().currentValue = float(argv[3])
    elif command == "press-and-watch":
        timeout, expected = float(argv[3]), argv[4:]
        table = track_table(timeout)
        press(argv[2], timeout)
        deadline = time.monotonic() + timeout
        seen = [marks(table)]
        last = seen[0]
        while time.monotonic() < deadline and not (len(seen) > 1 and seen[-1] == expected[-1]):
            time.sleep(0.05)
            # The cells are read one by one while the program runs on: a state counts once two
            # reads in a row agree, so a read torn by a change between its cells is not taken.
            state = marks(table)
            if state == last and state != seen[-1]:
                seen.append(state)
            last = state
        print("marks seen:", " | ".join(seen))
        if len(seen) < 2 or seen[-1] != expected[-1]:
            sys.exit(f"the marks did not reach {expected[-1]!r} within {timeout} s")
        position = 0
        for state in seen[1:]:
            if state not in expected[position:]:
                sys.exit(f"marks {state!r} out of the expected order {expected}")
            position = expected.index(state, position)
    elif command == "texts":
        table = track_table(10)
        for row in range(table.nRows):
            print(table.getAccessibleAt(row, 0).name)
    elif command == "wait-lengths":
        count, timeout = int(argv[2]), float(argv[3])
        table = track_table(timeout)
        deadline = time.monotonic() + timeout
        seen = []
        while True:
            try:
                seen = [(table.getAccessibleAt(row, 0).name, table.getAccessibleAt(row, 1).name)
                        for row in range(table.nRows)]
            except GLib.GError:
                seen = []
            missing = sum(1 for _, length in seen if not length)
            if len(seen) == count and missing == 0:
                break
            if time.monotonic() > deadline:
                sys.exit(f"{len(seen)} entries, {missing} of them without a Length, after {timeout} s")
            time.sleep(0.3)
        for text, length in seen:
            print(f"{text}\t{length}")
    elif command == "title":
        print(frame_now(10).name)
    elif command == "wait-status":
        pattern, timeout = argv[2], float(argv[3])
        bar = find_role("status bar", "Status", timeout)
        wait_for(lambda: bar.description, lambda line: pattern in line, f"status bar without {pattern!r}", timeout)
    elif command == "wait-status-gone":
        pattern, timeout = argv[2], float(argv[3])
        bar = find_role("status bar", "Status", timeout)
        wait_for(lambda: bar.description, lambda line: pattern not in line, f"status bar still with {pattern!r}",
                 timeout)
    elif command == "wait-label":
        name, pattern, timeout = argv[2], argv[3], float(argv[4])
        label = find_role("label", name, timeout)
        # A label that changes carries its text as its description too.
        wait_for(lambda: label.description, lambda text: pattern in text, f"label {name!r} without {pattern!r}",
                 timeout)
    elif command == "wait-value":
        name, want, timeout = argv[2], float(argv[3]), float(argv[4])
        slider = find_role("slider", name, timeout)
        wait_for(lambda: slider.queryValue().currentValue, lambda v: abs(v - want) < 0.5,
                 f"slider {name} not at {want}", timeout)
    elif command == "extents":
        box = find_role("slider", argv[2], 10).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x, box.y, box.width, box.height)
    elif command == "marks":
        print(marks(track_table(10)))
    elif command in ("wait-marks", "wait-playing"):
        playing = command == "wait-playing"
        want = None if playing else argv[2]
        timeout = float(argv[2] if playing else argv[3])
        deadline = time.monotonic() + timeout
        table = track_table(timeout)
        seen = None
        while time.monotonic() < deadline:
            seen = marks(table)
            if ("playing" in seen.split(",")) if playing else seen == want:
                print(f"marks: {seen}")
                return 0
            time.sleep(0.05)
        sys.exit(f"marks were {seen!r}, not {'one playing' if playing else repr(want)}, after {timeout} s")
    else:
        sys.exit(f"unknown command {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
