#!/usr/bin/env bash
# At 200 % on a 1920 x 1080 screen the main window (1310 x 1122 pixels) is taller than the screen: it opens with
# its top, and so its menu bar, on the screen rather than centred above the screen's edge, and keeps its
# specified size. The real program under an Xvfb of that size with QT_SCALE_FACTOR=2.
# Usage: high_dpi_placement.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin high_dpi_placement "${1:-}"
xvfb=
trap 'e2e_end_pid "${program_pid:-}"; e2e_end_pid "$xvfb"; e2e_cleanup' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")
for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

prog=$work/prog
mkdir -p "$prog"
cp "$build/quorvane" "$prog/"
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy QUORVANE_SOUND_OUTPUT=sdl \
    "$prog/quorvane" >>"$work/quorvane.log" 2>&1 &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n1) || fail "no main window"
# Placed once it stands still: the same geometry twice, 0.2 s apart (at most 10 s).
last=
for _ in $(seq 50); do
    now=$(xdotool getwindowgeometry --shell "$window") || now=
    [ -n "$now" ] && [ "$now" = "$last" ] && break
    last=$now
    sleep 0.2
done
eval "$last"
echo "main window at $X,$Y, $WIDTH x $HEIGHT"
[ "$HEIGHT" -gt 1080 ] || fail "the window is not taller than the screen at 200 % (height $HEIGHT)"
[ "$Y" -eq 0 ] || fail "the window's top is at y = $Y, not at the top of the screen"
# Centred along the axis on which it fits.
[ $((X * 2 + WIDTH - 1920)) -ge -2 ] && [ $((X * 2 + WIDTH - 1920)) -le 2 ] || fail "not centred across: x = $X"
echo "PASS"
