#!/usr/bin/env bash
# Lists as other players write them in their other formats, opened from the command line: a .pls with a
# [playlist] section, NumberOfEntries, Title and Length keys, a file:// URI and a path relative to the list, and
# an .xspf with the XSPF namespace, percent-encoded file:// URIs (a non-ASCII name, a space), a relative
# location and a player's extension element. The program runs from another folder; every track must be heard,
# in order. The two run side by side, each with servers of its own.
# Usage: pls_xspf_lists.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin pls_xspf_lists "${1:-}"

# plays_in_order LIST: the list named on the command line plays its three tones, 440, 660 and 880 Hz.
plays_in_order() {
    local list=$1
    e2e_start_servers pulse xvfb atspi
    printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
    record_start "$work/rec.raw"
    (cd "$HOME" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$prog/quorvane" "$list") \
        >"$work/quorvane.log" 2>&1 &
    program_pid=$!
    "$py" "$here/atspi_window.py" wait-playing 30 || fail "nothing started playing"
    "$py" "$here/atspi_window.py" wait-marks ",," 30 || fail "the list did not play to its end"
    kill -0 "$program_pid" || fail "the program has ended"
    record_until_quiet 10 || fail "the sound did not end within 10 s"
    "$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 660 880 || fail "the recording does not hold the three tones"
}

# The tracks: an MP3 in an artist's folder, a WAV with a non-ASCII name and a space, an MP3 beside the list.
make_music() {
    prog=$work/prog
    music=$work/music
    mkdir -p "$prog" "$music/Artist One" "$music/lists"
    cp "$build/quorvane" "$prog/"
    tone() { sox -q -r 44100 -c 2 -n -b 16 "$2" synth 1 sine "$1" vol 0.5; }
    tone 440 "$work/t440.wav" && lame --quiet -b 192 "$work/t440.wav" "$music/Artist One/tone440.mp3"
    tone 660 "$music/über 660.wav"
    tone 880 "$work/t880.wav" && lame --quiet -b 192 "$work/t880.wav" "$music/lists/tone 880.mp3"
    uri() { "$py" -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$1"; }
    uri440=$(uri "$music/Artist One/tone440.mp3")
    uri660=$(uri "$music/über 660.wav")
}

pls() {
    make_music
    {
        printf '[playlist]\n'
        printf 'File1=%s\nTitle1=Tone - 440\nLength1=1\n' "$uri440"
        printf 'File2=%s\nTitle2=Tone - 660\nLength2=1\n' "$music/über 660.wav"
        printf 'File3=tone 880.mp3\nTitle3=Tone - 880\nLength3=1\n'
        printf 'NumberOfEntries=3\nVersion=2\n'
    } >"$music/lists/mix.pls"
    E2E_KEEP=("$music/lists/mix.pls")
    plays_in_order "$music/lists/mix.pls"
}

xspf() {
    make_music
    cat >"$music/lists/mix.xspf" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<playlist xmlns="http://xspf.org/ns/0/" xmlns:vlc="http://www.videolan.org/vlc/playlist/ns/0/" version="1">
	<title>Mix</title>
	<trackList>
		<track>
			<location>$uri440</location>
			<duration>1000</duration>
			<extension application="http://www.videolan.org/vlc/playlist/0"><vlc:id>0</vlc:id></extension>
		</track>
		<track><location>$uri660</location><title>Tone - 660</title></track>
		<track><location>tone%20880.mp3</location></track>
	</trackList>
</playlist>
XML
    E2E_KEEP=("$music/lists/mix.xspf")
    plays_in_order "$music/lists/mix.xspf"
}

side_by_side pls xspf
echo "PASS"
