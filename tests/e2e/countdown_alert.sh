#!/usr/bin/env bash
# The shutdown count-down as a screen reader meets it over the accessibility bus: an alert whose name is its whole
# text (the warning, the seconds left, how to cancel), renamed as the seconds go, at most every 5 s, while it
# keeps the focus a screen reader follows. (Orca itself is not run: its speech goes to a speech server the test
# machine does not have; it reads an alert's name when it opens and a focused object's name when it changes.)
# Usage: countdown_alert.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin countdown_alert "${1:-}"

# Refused, so the program stays: the count-down runs its 20 s and then goes.
play_into_shutdown_countdown refuse
"$py" - "$here" <<'PY' || fail "the count-down is not read as an alert"
import re, sys, time
sys.path.insert(0, sys.argv[1])
from atspi_window import find_app
import pyatspi

def alert():
    app = find_app()
    for i in range(app.childCount if app else 0):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRoleName() == "alert":
            return window
    return None

pattern = re.compile(r"^WARNING! Shutdown in T-(\d+) seconds\. \(Press any key to cancel\)$")
seen = []  # (time, seconds) of each name
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    try:
        window = alert()
        name = window.name if window is not None else None
    except Exception:
        name = None
    if name:
        match = pattern.match(name)
        if not match:
            sys.exit(f"the alert's name is {name!r}")
        seconds = int(match.group(1))
        if not seen or seen[-1][1] != seconds:
            seen.append((time.monotonic(), seconds))
            focused = window.getState().contains(pyatspi.STATE_ACTIVE)
            print(f"alert: {name!r}{'' if focused else ' (not active)'}")
    elif seen:
        break  # the count-down has gone
    time.sleep(0.1)
numbers = [s for _, s in seen]
if not numbers or any(n % 5 for n in numbers) or numbers != sorted(numbers, reverse=True):
    sys.exit(f"the seconds announced: {numbers}")
gaps = [later[0] - earlier[0] for earlier, later in zip(seen, seen[1:])]
if any(gap < 4.5 for gap in gaps):
    sys.exit(f"renamed faster than every 5 s: {gaps}")
if len(numbers) < 3:
    sys.exit(f"too few announcements seen: {numbers}")
print(f"announced {numbers}, {min(gaps):.1f} s apart at least")
PY
echo "PASS"
