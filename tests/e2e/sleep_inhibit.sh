#!/usr/bin/env bash
# The desktop is asked not to suspend for idleness while music plays and while the shutdown count-down runs,
# through the portal's Inhibit with the Suspend flag (4), and the request is closed at Pause, at Stop and when the
# count-down ends. A stand-in portal (fake_portal.py) on the test's own session bus logs each request.
# Usage: sleep_inhibit.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin sleep_inhibit "${1:-}"

start_portal() {
    local ready=$work/portal.ready
    /usr/bin/python3 "$here/fake_portal.py" "$work/portal.log" >"$ready" &
    PORTAL_PID=$!
    for _ in $(seq 100); do
        grep -q '^ready$' "$ready" && return 0
        sleep 0.1
    done
    fail "the fake portal did not come up"
}

# wait_event EVENT SECS: the portal's last logged event becomes EVENT (Inhibit or Close).
wait_event() {
    for _ in $(seq $(($2 * 10))); do
        [ "$(tail -n1 "$work/portal.log" 2>/dev/null | cut -d' ' -f2)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the portal's last request is not '$1' after $2 s: $(cat "$work/portal.log" 2>/dev/null)"
}

window() { "$py" "$here/atspi_window.py" "$@"; }

transport() {
    e2e_start_servers pulse xvfb atspi
    start_portal
    mkdir -p "$work/music"
    sox -r 44100 -c 2 -n "$work/music/long.wav" synth 60 sine 440 vol 0.5
    make_program_folder "$work/prog" "$build" "$work/music/long.wav"
    start_program "$work/prog/quorvane" "$work/quorvane.log"

    window press Transport/Play 30 || fail "no Play button"
    wait_event Inhibit 10
    grep -q '^[0-9]* Inhibit 4 ' "$work/portal.log" || fail "not the Suspend flag alone: $(cat "$work/portal.log")"
    window press Transport/Pause 10 || fail "no Pause button"
    wait_event Close 10
    window press Transport/Play 10 || fail "no Play button"
    wait_event Inhibit 10
    window press Transport/Stop 10 || fail "no Stop button"
    wait_event Close 10
    [ "$(grep -c ' Inhibit ' "$work/portal.log")" -eq 2 ] || fail "requests: $(cat "$work/portal.log")"
    kill "$PORTAL_PID"
    echo "held while playing, let go at Pause and Stop"
}

countdown() {
    e2e_start_servers pulse xvfb atspi
    start_fake_logind refuse "$work/logind.log" || fail "the fake logind did not start"
    start_portal
    sox -r 44100 -c 2 -n "$work/tone.wav" synth 0.5 sine 440 vol 0.5
    make_program_folder "$work/prog" "$build" "$work/tone.wav"
    # Line 2 of the settings is the completion action: 2, "Shutdown Computer".
    sed -i '2s/.*/2\r/' "$work/prog/settings.ini"
    start_program "$work/prog/quorvane" "$work/quorvane.log"

    window press Transport/Play 30 || fail "no Play button"
    for _ in $(seq 400); do
        [ -s "$work/logind.log" ] && break
        sleep 0.1
    done
    [ -s "$work/logind.log" ] || fail "the count-down made no request within 40 s"
    local requested
    requested=$(now_ms)
    # Refused, the count-down has gone and the computer stays on: nothing is held any more.
    wait_event Close 10
    # The request held across the count-down: opened before it and not closed until the count-down ended.
    awk -v requested="$requested" '
        $2 == "Inhibit" { since = $1 }
        $2 == "Close" && since && $1 >= requested - 1000 { held = $1 - since }
        END { if (held < 19000) { print "held " held " ms"; exit 1 } print "held " held " ms across the count-down" }
    ' "$work/portal.log" || fail "not held through the count-down: $(cat "$work/portal.log")"
    kill "$PORTAL_PID"
}

side_by_side transport countdown
echo "PASS"
