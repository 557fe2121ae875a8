#!/usr/bin/env bash
# While a track plays, the thread that decodes it runs above ordinary work (nice -11), and so does SDL's output
# thread when the program plays through SDL, so that a busy machine starves neither. The PulseAudio output has
# no thread of its own (the decoding thread talks to the server), so playing through it starts none. The window's
# own thread stays at the ordinary level. Both outputs are checked, each in a frame of its own.
# The level comes from the thread's own limits or from RealtimeKit; without either (not root, no RLIMIT_NICE, this
# test has no RealtimeKit of its own) there is nothing to check, and the test says so and is skipped (77).
# Usage: playing_priority.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin playing_priority "${1:-}"

if [ "$(id -u)" -ne 0 ] && [ "$(ulimit -e)" -lt 31 ]; then
    echo "SKIPPED: this user may not raise a thread to nice -11 and the test has no RealtimeKit"
    exit 77
fi

# "TID NAME NICE" for each of the program's threads (spaces in a name become _). In /proc/PID/task/TID/stat the
# name is in parentheses and the nice level is the 17th field after them.
threads() {
    local stat line name rest
    for stat in /proc/"$program_pid"/task/*/stat; do
        line=$(cat "$stat" 2>/dev/null) || continue
        name=${line#*(}
        name=${name%)*}
        read -ra rest <<<"${line##*) }"
        echo "${line%% *} ${name// /_} ${rest[16]}"
    done
}

# check_levels OUTPUT: plays the long tone through OUTPUT (pulse or sdl) and checks every thread's level.
check_levels() {
    local output=$1 list
    QUORVANE_SOUND_OUTPUT=$output play_long_tone
    for _ in $(seq 50); do
        threads | awk '$3 == -11 { found = 1 } END { exit !found }' && break
        sleep 0.1
    done
    [ "$output" = sdl ] && for _ in $(seq 30); do
        threads | awk '$2 ~ /^SDLAudio/ && $3 <= -11 { found = 1 } END { exit !found }' && break
        sleep 0.1
    done
    list=$(threads)
    echo "$list"
    awk -v main="$program_pid" '$1 != main && $2 == "quorvane" && $3 == -11 { found = 1 } END { exit !found }' \
        <<<"$list" || fail "no decoding thread at nice -11 while playing"
    if [ "$output" = sdl ]; then
        awk '$2 ~ /^SDLAudio/ && $3 <= -11 { found = 1 } END { exit !found }' <<<"$list" ||
            fail "SDL's output thread is not at nice -11 or above"
    else
        awk '$2 ~ /^(SDLAudio|pulse)/ { found = 1 } END { exit found }' <<<"$list" ||
            fail "playing through PulseAudio started an output thread"
    fi
    awk -v main="$program_pid" '$1 == main && $3 == 0 { found = 1 } END { exit !found }' <<<"$list" ||
        fail "the window's thread left the ordinary level"
}

status=0
for output in pulse sdl; do
    (
        e2e_subframe "$output"
        check_levels "$output"
    ) >"$work/$output.out" 2>&1 || status=1
    sed "s/^/$output: /" "$work/$output.out"
done
[ "$status" -eq 0 ] || exit 1
echo "PASS"
