#!/usr/bin/env bash
# The automatic shutdown against a logind that says no: at the end of the 20 s count-down the settings and the
# last list are written, PowerOff(true) is asked for with interactive authorisation, and on the error the player
# stays open, its main window up, its status bar saying why. logind is a stand-in on a system bus of the test's own.
# Usage: shutdown_refused.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin shutdown_refused "${1:-}"
py=/usr/bin/python3

play_into_shutdown_countdown refuse
for _ in $(seq 300); do
    [ -s "$work/logind.log" ] && break
    sleep 0.1
done
[ -s "$work/logind.log" ] || fail "no PowerOff reached logind within 30 s"
[ "$(cat "$work/logind.log")" = "PowerOff True True" ] || fail "logind got: $(cat "$work/logind.log")"
for file in settings.ini lastm3l.dat; do
    [ "$prog/$file" -nt "$work/tone.wav" ] || fail "$file was not written before the request"
done

# The refusal: the program stays, shows its main window and says why in its status bar.
"$py" - "$here" <<'PY' || fail "the main window does not say why the computer stayed on"
import sys, time
sys.path.insert(0, sys.argv[1])
from atspi_window import find_app, main_frame, descendants
import pyatspi
want = "COULD NOT SHUT DOWN THE COMPUTER: Access denied"
deadline = time.monotonic() + 10
seen = None
while time.monotonic() < deadline:
    frame = main_frame(find_app())
    if frame is not None and frame.getState().contains(pyatspi.STATE_SHOWING):
        bars = [acc for acc in descendants(frame) if acc.getRoleName() == "status bar"]
        seen = bars[0].description if bars else None
        if seen == want:
            print("status bar:", seen)
            sys.exit(0)
    time.sleep(0.2)
sys.exit(f"status bar: {seen!r}")
PY
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended although the computer stays on"
[ "$(wc -l <"$work/logind.log")" -eq 1 ] || fail "more than one request: $(cat "$work/logind.log")"
echo "PASS"
