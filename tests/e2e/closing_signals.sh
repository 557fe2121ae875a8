#!/usr/bin/env bash
# kill (SIGTERM), Ctrl+C (SIGINT) and a closed terminal (SIGHUP) close the player as EXIT does: the settings and
# the last list are written and the process ends normally, with status 0, instead of dying on the signal, even
# with another window open beside the main window (the cover browser, which a close of the main window alone
# leaves open).
# Usage: closing_signals.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin closing_signals "${1:-}" pulse xvfb atspi

sox -r 44100 -c 2 -n "$work/tone.wav" synth 1 sine 440 vol 0.5
for signal in TERM INT HUP; do
    prog=$work/prog-$signal
    make_program_folder "$prog" "$build" "$work/tone.wav"
    touch -d '2000-01-01' "$prog/settings.ini" "$prog/lastm3l.dat"
    start_program "$prog/quorvane" "$work/quorvane.log"
    # The main window is up once its track list can be read.
    "$py" "$here/atspi_window.py" wait-marks "" 30 >/dev/null || fail "SIG$signal: no main window"
    if [ "$signal" = TERM ]; then
        "$py" "$here/atspi_albums.py" menu "Quick Open With Covers..." || fail "no cover browser command"
        for _ in $(seq 50); do
            xdotool search --onlyvisible --name '^Quick Open With Covers$' >/dev/null 2>&1 && break
            sleep 0.2
        done
        xdotool search --onlyvisible --name '^Quick Open With Covers$' >/dev/null || fail "the browser did not open"
    fi
    kill -s "$signal" "$program_pid"
    wait_for_end "$program_pid" 10 || fail "SIG$signal: the program still runs 10 s later"
    program_pid=
    [ "$WAITED_STATUS" -eq 0 ] || fail "SIG$signal: exit status $WAITED_STATUS, not a normal end"
    for file in settings.ini lastm3l.dat; do
        [ "$prog/$file" -nt "$work/tone.wav" ] || fail "SIG$signal: $file was not written"
    done
    grep -q "tone.wav" "$prog/lastm3l.dat" || fail "SIG$signal: the last list lost its entry"
    echo "SIG$signal: files written, normal end"
done
echo "PASS"
