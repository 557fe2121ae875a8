#!/usr/bin/env bash
# A library made where file names ignore letter case: covers named Cover.jpg, COVER.JPG and Cover_Small.BMP, an
# album's own picture in capitals and a list named in capitals. The cover browser shows each album's picture,
# and where two files differ only in case, the one of the exact name.
# Usage: cover_letter_case.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin cover_letter_case "${1:-}" xvfb atspi
albums_py() { "$py" "$here/atspi_albums.py" "$@"; }

music=$work/Music
albums=$work/albums
mkdir -p "$albums"
album() { # album LIST_NAME FOLDER: a list whose one line is a track in FOLDER (the track need not exist)
    mkdir -p "$music/$2"
    printf '%s\r\n' "$music/$2/01.mp3" >"$albums/$1"
}
picture() { convert -size 64x64 "xc:$1" "$2"; }

album "Alpha.m3l" "Alpha/Album"
picture red "$music/Alpha/Album/Cover.jpg"
album "BETA.M3L" "Beta/Album"
picture lime "$music/Beta/Album/COVER.JPG"
album "Gamma.m3l" "Gamma/Album"
picture red "$music/Gamma/Album/cover.jpg"
picture blue "$music/Gamma/Album/Cover_Small.BMP"
album "Delta.m3l" "Delta/Album"
picture yellow "$albums/DELTA.JPG"
album "Epsilon.m3l" "Epsilon/Album"
picture magenta "$music/Epsilon/Album/cover.jpg"
picture red "$music/Epsilon/Album/COVER.JPG"

prog=$work/prog
make_program_folder "$prog" "$build"
printf '%s\r\n' "$albums/" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"
start_program "$prog/quorvane" "$work/quorvane.log"

albums_py menu "Quick Open With Covers..." || fail "no cover browser command"
# The colour at the middle of each cell's picture, as the X server shows it, within what JPEG changes.
expect_cover() { # expect_cover NAME RRGGBB
    local x y seen i
    read -r x y < <(albums_py cover-cell "$1" 30) || fail "$1 shows no cover"
    seen=$(import -window root -crop "1x1+$x+$y" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
    [ -n "$seen" ] || fail "no colour read at $x,$y"
    for i in 1 3 5; do
        local got=$((16#${seen:i:2})) want=$((16#${2:i-1:2}))
        if [ $((got - want)) -gt 24 ] || [ $((want - got)) -gt 24 ]; then fail "$1 shows $seen, not #$2"; fi
    done
    echo "$1: $seen"
}
expect_cover Alpha FF0000
expect_cover BETA 00FF00
expect_cover Gamma 0000FF
expect_cover Delta FFFF00
expect_cover Epsilon FF00FF
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
