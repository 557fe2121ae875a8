#!/usr/bin/env bash
# EXIT with a track playing and the add-folder window open beside the main window: the
# music stops, the program ends with every window (EXIT ends the program; the close box closes the main window
# alone, closing_main_window.sh), and the settings and the last list are written. Heard through a PulseAudio null
# sink; the program is driven as a user would, EXIT clicked with xdotool. The time from the click to the end of
# the process is printed.
# Usage: closing_windows.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin closing_windows "${1:-}"

# rms RAW: the RMS amplitude of a raw recording (0 for silence, 0.35 for the tone below).
rms() {
    sox -q -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}

play_long_tone
# Add Dir sits in an unnamed panel.
"$py" "$here/atspi_window.py" press "/Add Dir" 10 || fail "no Add Dir button"
# The screen centre of EXIT, for a real click.
read -r exit_x exit_y < <("$py" - "$here" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[1])
import pyatspi
from atspi_window import find_app, main_frame, descendants
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    frame = main_frame(find_app())
    for acc in descendants(frame) if frame else []:
        if acc.getRoleName() == "push button" and acc.name == "EXIT":
            box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + box.width // 2, box.y + box.height // 2)
            sys.exit(0)
    time.sleep(0.2)
sys.exit("no EXIT button")
PY
) || fail "EXIT not found"
# The add-folder window is up beside the main window: the program has two windows.
"$py" - "$here" <<'PY' || fail "the add-folder window did not open"
import sys, time
sys.path.insert(0, sys.argv[1])
from atspi_window import find_app
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    app = find_app()
    names = [app.getChildAtIndex(i).name for i in range(app.childCount)] if app else []
    if len(names) >= 2:
        print("windows:", names)
        sys.exit(0)
    time.sleep(0.2)
sys.exit(f"windows: {names}")
PY

record_start "$work/before.raw"
sleep 1
record_stop
before=$(rms "$work/before.raw")
awk -v r="$before" 'BEGIN { exit !(r > 0.2) }' || fail "the track was not heard before EXIT (RMS $before)"

xdotool mousemove "$exit_x" "$exit_y"
sleep 0.3
start=$(date +%s%N)
xdotool click 1
wait_for_end "$program_pid" 10 || fail "the program still runs 10 s after EXIT"
end=$(date +%s%N)
echo "EXIT to the end of the process: $(((end - start) / 1000000)) ms, exit status $WAITED_STATUS"
# The tone sounds until the program has closed its stream; anything heard once it has ended is a fault.
record_start "$work/after.raw"
sleep 1
record_stop
after=$(rms "$work/after.raw")
awk -v r="$after" 'BEGIN { exit !(r < 0.01) }' || fail "the music went on after the program ended (RMS $after)"
[ "$WAITED_STATUS" -eq 0 ] || fail "exit status $WAITED_STATUS"
for file in settings.ini lastm3l.dat; do
    [ "$prog/$file" -nt "$work/music/long.wav" ] || fail "$file was not written"
done
grep -q "long.wav" "$prog/lastm3l.dat" || fail "the last list lost its entry"
echo "PASS"
