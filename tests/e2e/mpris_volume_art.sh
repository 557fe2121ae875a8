#!/usr/bin/env bash
# The sound menu and the strip. A Volume set over the bus moves the strip's volume control and is kept across
# starts; the metadata carries a picture for a track whose folder has a cover and for one whose tag alone holds
# a picture; a click on the strip's position bar jumps to the place clicked. The real program runs under Xvfb,
# driven over the session bus and read over the accessibility bus.
# Usage: mpris_volume_art.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin mpris_volume_art "${1:-}" pulse xvfb atspi
atspi() { "$py" "$here/atspi_window.py" "$@"; }
start_player() {
    start_program "$prog/quorvane" "$work/quorvane.log"
    mpris_wait_for_player 30 || fail "the player did not take its name"
    mpris_wait CanPlay 'boolean true' 30 || fail "the last list was not restored"
}
set_volume() {
    dbus-send --session --print-reply --reply-timeout=5000 --dest="$MPRIS_NAME" "$MPRIS_PATH" \
        org.freedesktop.DBus.Properties.Set string:org.mpris.MediaPlayer2.Player string:Volume "variant:double:$1" \
        >/dev/null
}

# art_url WANT SECS: waits until the metadata's picture URL is WANT (a grep -E pattern); prints it.
art_url() {
    local url=
    for _ in $(seq $(($2 * 10))); do
        url=$(mpris_get Metadata 2>/dev/null | grep -A1 '"mpris:artUrl"' | grep -o 'file://[^"]*') || true
        grep -Eqx -- "$1" <<<"$url" && echo "$url" && return 0
        sleep 0.1
    done
    echo "the picture URL is '$url', not $1" >&2
    return 1
}

prog=$work/prog
mkdir -p "$work/covered" "$work/tagged"
sox -q -r 44100 -c 2 -n -b 16 "$work/covered/a.wav" synth 40 sine 440 vol 0.2
convert -size 16x16 xc:blue "$work/covered/cover.jpg"
sox -q -r 44100 -c 2 -n -b 16 "$work/tone.wav" synth 40 sine 660 vol 0.2
convert -size 16x16 xc:green "$work/green.jpg"
lame --quiet -b 128 --ti "$work/green.jpg" "$work/tone.wav" "$work/tagged/b.mp3"
make_program_folder "$prog" "$build" "$work/covered/a.wav" "$work/tagged/b.mp3"

start_player
mpris_call Play
art_url "file://$work/covered/cover.jpg" 15 >/dev/null || fail "no picture for the covered track"

# The position bar: a click three quarters along puts the track there (a page step would move it by 1 %).
read -r x y w h < <(atspi extents Position) || fail "no position bar"
xdotool mousemove $((x + w * 3 / 4)) $((y + h / 2)) click 1
# Played on from its start, the track would take 24 s to get there.
in_place() { [ "$position" -gt 24000000 ] && [ "$position" -lt 36000000 ]; }
for _ in $(seq 50); do
    position=$(mpris_get Position | awk '{print $NF}')
    in_place && break
    sleep 0.1
done
echo "position after the click: $position us of 40 s"
in_place || fail "the click did not jump to the place clicked"

mpris_call Next
mpris_wait Metadata 'b.mp3' 15 || fail "Next did not reach the tagged track"
art=$(art_url 'file://.*/quorvane/art/[0-9a-f]+\.jpg' 15) || fail "no picture for the tagged track"
cmp -s "${art#file://}" "$work/green.jpg" || fail "the tagged track's picture is not the one in its tag ($art)"

# Volume from the bus: the strip's control follows, and the next start keeps it.
set_volume 0.4
atspi wait-value Volume 40 10 >/dev/null || fail "the volume control did not follow the bus"
mpris_call org.mpris.MediaPlayer2.Quit
wait_for_end "$program_pid" 20 || fail "the player did not end after Quit"
program_pid=
start_player
mpris_wait Volume 'double 0.4' 10 || fail "the volume was not kept across starts"
atspi wait-value Volume 40 10 >/dev/null || fail "the volume control does not show the kept volume"
grep -c . "$prog/settings.ini" | grep -qx 11 || fail "settings.ini no longer holds its eleven lines"
echo "PASS"
