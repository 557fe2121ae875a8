#!/usr/bin/python3
"""Drives the album commands of the program's windows over the accessibility bus, as a screen reader does.

  atspi_albums.py menu CAPTION                     trigger the menu item CAPTION of the main window
  atspi_albums.py choose-folder TITLE PATH TIMEOUT type PATH into the folder dialog TITLE and press Choose
  atspi_albums.py read-box TITLE TIMEOUT           print the texts of the message box TITLE, then press OK
  atspi_albums.py make-window TIMEOUT              print the Make Album Lists window's state: "music PATH",
                                                   "albums PATH" and "make enabled" or "make disabled", one a line
  atspi_albums.py press TITLE BUTTON TIMEOUT       press the button BUTTON of the window TITLE that has one
  atspi_albums.py highlight-folder TITLE NAME TIMEOUT  click the folder NAME in the list of the folder dialog TITLE
                                                   with the mouse, print the path the dialog says it takes, press
                                                   Choose
  atspi_albums.py shown-count TITLE LIST COUNT TIMEOUT  wait until the list LIST of the window TITLE holds COUNT
                                                   rows
  atspi_albums.py cover-cell NAME TIMEOUT          wait until the cover browser's cell NAME shows its cover;
                                                   print the middle of its picture in screen pixels ("X Y")
  atspi_albums.py album-list TIMEOUT               print the names the album list window "Open Album" shows
  atspi_albums.py album-count COUNT TIMEOUT        wait until the album list window shows COUNT albums; print the
                                                   first and the last name, one a line (a long list is not read whole)
  atspi_albums.py title                            print the main window's caption
  atspi_albums.py rows TIMEOUT                     print the track list's entries, one a line

Every wait is bounded; a timeout exits with status 1 and says what was last seen.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

from atspi_window import APP_NAME, descendants, find_app, track_table


def windows():
    app = find_app()
    if app is None:
        return []
    return [app.getChildAtIndex(i) for i in range(app.childCount) if app.getChildAtIndex(i) is not None]


def window_named(predicate):
    for window in windows():
        if predicate(window.name):
            return window
    return None


def window_with(title, role, name):
    """The window TITLE holding a control of ROLE named NAME (two windows may share a title)."""
    for window in windows():
        if window.name == title and first(window, role, name) is not None:
            return window
    return None


def main_frame():
    return window_named(lambda name: name.startswith(APP_NAME))


def until(timeout, what, look, seen=None):
    """Calls look() until it gives something other than None; exits when TIMEOUT seconds pass, saying
    what seen() gives then."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = look()
            if found is not None:
                return found
        except GLib.GError:
            pass  # a window was still being built or went away; look again
        if time.monotonic() > deadline:
            sys.exit(f"{what} not found within {timeout} s" + (f"; seen: {seen()}" if seen else ""))
        time.sleep(0.2)


def controls(acc, depth=0):
    """The controls inside ACC, lists included but not their rows: a list of 50 000 names is not read row by row."""
    if depth > 25:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRoleName() not in ("list", "table", "tree", "tree table"):
            yield from controls(child, depth + 1)


def first(acc, role, name=None):
    for child in controls(acc):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
    return None


def press_button(window, name):
    button = first(window, "push button", name)
    if button is None:
        sys.exit(f"no button {name!r} in {window.name!r}")
    button.queryAction().doAction(0)


def main(argv):
    command = argv[1]
    if command == "menu":
        caption = argv[2]
        item = until(30, f"menu item {caption!r}",
                     lambda: main_frame() and first(main_frame(), "menu item", caption))
        # A command that opens a modal dialog answers only once the dialog closes: the action has been
        # done when the call comes back late, so a short wait for the answer is enough.
        Atspi.set_timeout(1500, 15000)
        try:
            item.queryAction().doAction(0)
        except GLib.GError:
            pass
    elif command == "choose-folder":
        title, path, timeout = argv[2], argv[3], float(argv[4])
        dialog = until(timeout, f"dialog {title!r}", lambda: window_named(lambda name: name == title))
        # The file name box is the dialog's only editable text.
        def name_box():
            for child in descendants(dialog):
                if child.getRoleName() in ("text", "entry") and child.getState().contains(pyatspi.STATE_EDITABLE):
                    return child
            return None
        def seen():
            return "; ".join(f"{c.getRoleName()}:{c.name}" for c in descendants(dialog))
        box = until(timeout, "the folder name box", name_box, seen)
        box.queryEditableText().setTextContents(path)
        press_button(dialog, "Choose")
    elif command == "read-box":
        title, timeout = argv[2], float(argv[3])
        box = until(timeout, f"message box {title!r}", lambda: window_with(title, "push button", "OK"))
        for child in controls(box):
            if child.getRoleName() == "label" and child.name:
                print(child.name)
        press_button(box, "OK")
    elif command == "make-window":
        timeout = float(argv[2])
        window = until(timeout, "the Make Album Lists window",
                       lambda: window_with("Make Album Lists", "push button", "Make"))
        def field(name):
            box = first(window, "text", name)
            if box is None:
                sys.exit(f"no field {name!r}")
            text = box.queryText()
            return text.getText(0, text.characterCount)
        make = first(window, "push button", "Make")
        print("music", field("Music folder"))
        print("albums", field("Album folder"))
        print("make", "enabled" if make.getState().contains(pyatspi.STATE_ENABLED) else "disabled")
    elif command == "press":
        title, button, timeout = argv[2], argv[3], float(argv[4])
        window = until(timeout, f"a window {title!r} with a button {button!r}",
                       lambda: window_with(title, "push button", button))
        # A button that opens a modal dialog answers only once the dialog closes.
        Atspi.set_timeout(1500, 15000)
        try:
            press_button(window, button)
        except GLib.GError:
            pass
    elif command == "highlight-folder":
        title, name, timeout = argv[2], argv[3], float(argv[4])
        dialog = until(timeout, f"dialog {title!r}", lambda: window_named(lambda shown: shown == title))
        def item():
            # The dialog holds a list view and a detail view, one of them shown.
            for view in descendants(dialog):
                if view.getRoleName() not in ("list", "tree", "tree table") or view.name != "Files" \
                        or not view.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                for child in descendants(view):
                    if child.name == name and child.getRoleName() in ("list item", "table cell"):
                        box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        if box.width > 0:
                            return box
            return None
        box = until(timeout, f"the folder {name!r} in the dialog", item,
                    lambda: "; ".join(f"{c.getRoleName()}:{c.name}" for c in descendants(dialog)))
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                        "click", "1"], check=True)
        def taken():
            for child in descendants(dialog):
                if child.getRoleName() == "label" and child.name.startswith("Folder: ") \
                        and child.name.endswith("/" + name):
                    return child.name
            return None
        print(until(timeout, "the highlighted folder's path", taken,
                    lambda: "; ".join(c.name + ("=" + c.queryText().getText(0, -1) if c.getRoleName() == "text" else "")
                                      for c in descendants(dialog) if c.getRoleName() in ("label", "text")))
              [len("Folder: "):])
        press_button(dialog, "Choose")
    elif command == "shown-count":
        title, name, count, timeout = argv[2], argv[3], int(argv[4]), float(argv[5])
        seen = {"rows": None}
        def full():
            window = window_named(lambda shown: shown == title)
            shown = window and first(window, "list", name)
            if shown is None:
                return None
            seen["rows"] = shown.childCount
            return True if shown.childCount == count else None
        until(timeout, f"a list {name!r} of {count} rows", full, lambda: f"{seen['rows']} rows")
    elif command == "cover-cell":
        name, timeout = argv[2], float(argv[3])
        def cell():
            browser = window_named(lambda title: title == "Quick Open With Covers")
            if browser is None:
                return None
            for child in descendants(browser):
                if child.name == name and child.description == "cover":
                    return child
            return None
        picture = until(timeout, f"a cover in the cell of {name!r}", cell)
        box = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "album-list":
        timeout = float(argv[2])
        def names():
            window = window_named(lambda title: title == "Open Album")
            if window is None:
                return None
            items = [child.name for child in descendants(window) if child.getRoleName() == "list item"]
            return items or None
        print("\n".join(until(timeout, "an album list window with albums", names)))
    elif command == "album-count":
        count, timeout = int(argv[2]), float(argv[3])
        seen = {"rows": None}
        def album_list():
            window = window_named(lambda title: title == "Open Album")
            return window and first(window, "list", "Albums")
        def filled():
            shown = album_list()
            if shown is None:
                return None
            seen["rows"] = shown.childCount
            if shown.childCount != count:
                return None
            return [shown.getChildAtIndex(0).name, shown.getChildAtIndex(count - 1).name]
        print("\n".join(until(timeout, f"an album list of {count} albums", filled, lambda: f"{seen['rows']} rows")))
    elif command == "title":
        print(until(10, "the main window", main_frame).name)
    elif command == "rows":
        timeout = float(argv[2])
        found = track_table(timeout)
        for row in range(found.nRows):
            print(found.getAccessibleAt(row, 0).name)
    else:
        sys.exit(f"unknown command {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
