#!/usr/bin/env bash
# The automatic shutdown against a logind that takes the request: at the end of the 20 s count-down the settings
# and the last list are written, then PowerOff(true) is asked for with interactive authorisation, and the player
# ends normally. logind is a stand-in on a system bus of the test's own.
# Usage: shutdown_accepted.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin shutdown_accepted "${1:-}"

play_into_shutdown_countdown accept
wait_for_end "$program_pid" 40 || fail "the program still runs 40 s after the count-down began"
[ "$WAITED_STATUS" -eq 0 ] || fail "exit status $WAITED_STATUS"
[ "$(cat "$work/logind.log" 2>/dev/null)" = "PowerOff True True" ] || fail "logind got: $(cat "$work/logind.log")"
for file in settings.ini lastm3l.dat; do
    [ "$prog/$file" -nt "$work/tone.wav" ] || fail "$file was not written"
    [ "$work/logind.log" -nt "$prog/$file" ] || fail "$file was written after the request"
done
grep -q "tone.wav" "$prog/lastm3l.dat" || fail "the last list lost its entry"
echo "PASS"
