#!/usr/bin/env bash
# While a track plays, the thread that decodes it runs above ordinary work (nice -11) and the output thread
# (libpulse's, or SDL's without a PulseAudio server) at least as high, so that a busy machine starves neither; the window's own thread stays at the ordinary level.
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

play_long_tone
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
for _ in $(seq 50); do
    threads | awk '$3 == -11 { found = 1 } END { exit !found }' && break
    sleep 0.1
done
list=$(threads)
echo "$list"
awk -v main="$program_pid" '$1 != main && $2 == "quorvane" && $3 == -11 { found = 1 } END { exit !found }' \
    <<<"$list" || fail "no decoding thread at nice -11 while playing"
awk '$2 ~ /^(pulse-output|SDLAudio)/ && $3 <= -11 { found = 1 } END { exit !found }' <<<"$list" ||
    fail "the output thread is not above nice -11"
awk -v main="$program_pid" '$1 == main && $3 == 0 { found = 1 } END { exit !found }' <<<"$list" ||
    fail "the window's thread left the ordinary level"
echo "PASS"
