#!/usr/bin/env bash
# A running player that does not answer (stopped with SIGSTOP) holds up a later start only briefly: the later
# start gives up on it within about a second and a half by its own clock (what it says on its error output; the
# time to its window also counts the start-up, which a loaded machine lengthens at will), runs on its own and says
# in its status bar that the other one did not answer. The real program runs under Xvfb; the later one is read
# over the accessibility bus.
# Usage: second_start_frozen.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin second_start_frozen "${1:-}" pulse xvfb atspi
frozen_pid=
later_pid=
end_both() {
    [ -z "$frozen_pid" ] || kill -CONT "$frozen_pid" 2>/dev/null || true
    e2e_end_pid "$frozen_pid"
    e2e_end_pid "$later_pid"
    e2e_cleanup
}
trap end_both EXIT

sox -q -r 44100 -c 2 -n -b 16 "$work/tone.wav" synth 1 sine 440 vol 0.3
make_program_folder "$work/first" "$build" "$work/tone.wav"
make_program_folder "$work/later" "$build" "$work/tone.wav"

# The first player stays off the accessibility bus, so what is read there is the later one.
QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=pulseaudio "$work/first/quorvane" >"$work/first.log" 2>&1 &
frozen_pid=$!
mpris_wait_for_player 30 || fail "the first player did not take its name"
mpris_wait CanPlay 'boolean true' 30 || fail "the first player did not load its list"
kill -STOP "$frozen_pid"

started=$(date +%s%N)
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio "$work/later/quorvane" \
    "$work/tone.wav" >"$work/later.log" 2>&1 &
later_pid=$!
# The splash shows for 2 s before the main window that carries the status bar.
"$py" "$here/atspi_window.py" wait-status "ANOTHER QUORVANE DID NOT ANSWER" 20 >/dev/null ||
    fail "the later start did not say that the running player did not answer"
echo "the later start's main window said so $((($(date +%s%N) - started) / 1000000)) ms after it was started"
held=$(sed -n 's/.*did not answer within \([0-9]*\) ms.*/\1/p' "$work/later.log")
[ -n "$held" ] || fail "the later start did not say how long it waited"
echo "the frozen player held the later start up for $held ms"
# The bus call's 1.5 s and a quarter of a second for a bus that never answers at all.
[ "$held" -lt 3000 ] || fail "the later start waited $held ms for the frozen player"
kill -0 "$later_pid" || fail "the later start has ended"
echo "PASS"
