#!/usr/bin/env bash
# "Make Album Lists..." on a small music tree (artists, albums, a two-disk album, names with accents and
# characters no list name may hold), with no album folder set: its window names both folders and writes nothing
# until Make, which it lets be pressed only once an album folder is chosen there (a folder highlighted in the
# dialog, which shows its path). Then one list per album in the folder it showed, and nowhere else, named after
# its folders, its lines the tracks' full paths with CR LF. The album list opens; the cover browser shows an album with
# its cover, a click opens it and Play plays it. A second run leaves the lists already there alone.
# Usage: album_lists.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_begin album_lists "${1:-}" pulse xvfb atspi
albums_py() { "$py" "$here/atspi_albums.py" "$@"; }

music=$work/Music
# The program starts in a folder of its own, which holds the folder to become the album folder.
start=$work/start
albums=$start/albums
mkdir -p "$albums"
tone() { # tone FILE FREQUENCY: a 1 s tone, WAV or (by its name) MP3
    mkdir -p "$(dirname "$1")"
    case $1 in
    *.mp3)
        sox -r 44100 -c 2 -n "$work/tone.wav" synth 1 sine "$2" vol 0.5
        lame --quiet "$work/tone.wav" "$1"
        ;;
    *) sox -r 44100 -c 2 -n "$1" synth 1 sine "$2" vol 0.5 ;;
    esac
}
first_album="$music/Artist One/First Album"
tone "$first_album/02 Closing.wav" 660
tone "$first_album/01 Opening.wav" 440
convert -size 64x64 xc:red "$first_album/cover.jpg"
tone "$music/Artist One/Second Album/a.mp3" 550
tone "$music/Sigur Rós/Ágætis byrjun/01 Svefn.mp3" 330
double="$music/Dúo/Live: Vol 1?"
tone "$double/Disk 2/01 Third.mp3" 770
tone "$double/DISK 1/02 Second.mp3" 660
tone "$double/DISK 1/01 First.mp3" 440
convert -size 64x64 xc:blue "$double/cover.jpg"
echo "not music" >"$music/Artist One/readme.txt"

# No album folder is set: the settings file's first line is empty.
prog=$work/prog
make_program_folder "$prog" "$build"
printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$prog/settings.ini"

cd "$start"
start_program "$prog/quorvane" "$work/quorvane.log"
cd "$here"

lists_anywhere() { find "$work" -name '*.m3l' -o -name '.*.part-*'; }
make_window() { # make_window EXPECTED...: the Make Album Lists window's folders and whether Make can be pressed
    for _ in $(seq 50); do
        albums_py make-window 30 >"$work/make-window.txt" || fail "no Make Album Lists window"
        printf '%s\n' "$@" | cmp -s - "$work/make-window.txt" && return
        sleep 0.2
    done
    fail "the window shows $(cat "$work/make-window.txt")"
}
albums_py menu "Make Album Lists..." || fail "no Make Album Lists command"
make_window "music " "albums " "make disabled"
# The album folder dialog opens on the current folder; the folder highlighted there is the one taken.
albums_py press "Make Album Lists" "Change album folder" 30 || fail "no button to change the album folder"
taken=$(albums_py highlight-folder "Choose Album Folder" albums 30) || fail "no album folder dialog"
[ "$taken" = "$albums" ] || fail "the dialog says it takes $taken"
make_window "music " "albums $albums/" "make disabled"
albums_py press "Make Album Lists" "Change music folder" 30 || fail "no button to change the music folder"
albums_py choose-folder "Choose Music Folder" "$music" 30 || fail "no music folder dialog"
make_window "music $music" "albums $albums/" "make enabled"
[ -z "$(lists_anywhere)" ] || fail "written before Make: $(lists_anywhere)"
[ "$(ls -A "$start")" = albums ] || fail "written before Make into the folder the program started in: $(ls -A "$start")"

make_lists() { # make_lists SUMMARY_FILE: Make, then the summary
    albums_py press "Make Album Lists" "Make" 30 || fail "no Make button"
    albums_py read-box "Make Album Lists" 60 >"$1" || fail "no summary"
    cat "$1"
}
make_lists "$work/summary1.txt"
grep -q "^Made 4 album lists in $albums/" "$work/summary1.txt" || fail "the summary does not count 4 lists"

# The names, and the bytes Save List would write.
expect_list() { # expect_list NAME TRACK...
    local name=$1
    shift
    [ -f "$albums/$name" ] || fail "no list $name; the album folder holds: $(ls "$albums")"
    printf '%s\r\n' "$@" | cmp - "$albums/$name" || fail "$name does not hold the expected lines"
}
expect_list "Artist One - First Album.m3l" "$first_album/01 Opening.wav" "$first_album/02 Closing.wav"
expect_list "Artist One - Second Album.m3l" "$music/Artist One/Second Album/a.mp3"
expect_list "Sigur Rós - Ágætis byrjun.m3l" "$music/Sigur Rós/Ágætis byrjun/01 Svefn.mp3"
expect_list "Dúo - Live_ Vol 1_.m3l" "$double/DISK 1/01 First.mp3" "$double/DISK 1/02 Second.mp3" \
    "$double/Disk 2/01 Third.mp3"
[ "$(ls -A "$albums" | wc -l)" = 4 ] || fail "other files in the album folder: $(ls -A "$albums")"
[ "$(ls -A "$start")" = albums ] || fail "written into the folder the program started in: $(ls -A "$start")"
lists_elsewhere=$(find "$work" -name '*.m3l' -not -path "$albums/*")
[ -z "$lists_elsewhere" ] || fail "lists outside the album folder: $lists_elsewhere"

# The album list window opened with the new lists.
albums_py album-list 30 >"$work/album-list.txt" || fail "the album list did not open"
printf '%s\n' "Artist One - First Album.m3l" "Artist One - Second Album.m3l" "Dúo - Live_ Vol 1_.m3l" \
    "Sigur Rós - Ágætis byrjun.m3l" | cmp - "$work/album-list.txt" || fail "the album list shows $(cat "$work/album-list.txt")"

# A second run: a list the user changed since stays as it is; only a new album gets a list.
printf 'edited by hand\r\n' >"$albums/Artist One - Second Album.m3l"
sums_before=$(cd "$albums" && md5sum ./*.m3l)
tone "$music/Artist Two/New/01.wav" 440
# The window comes back with the same folders: the album folder chosen there is the album folder now.
albums_py menu "Make Album Lists..." || fail "no Make Album Lists command"
make_window "music $music" "albums $albums/" "make enabled"
make_lists "$work/summary2.txt"
grep -q "^Made 1 album list in" "$work/summary2.txt" || fail "the second run did not make just the new list"
grep -q "^Left alone, already there (4):" "$work/summary2.txt" || fail "the second run does not name the 4 lists left alone"
grep -qx "Sigur Rós - Ágætis byrjun.m3l" "$work/summary2.txt" || fail "the summary does not name a list left alone"
[ "$(cd "$albums" && md5sum ./*.m3l | grep -v 'Artist Two')" = "$sums_before" ] || fail "a list already there changed"
expect_list "Artist Two - New.m3l" "$music/Artist Two/New/01.wav"

# The cover browser finds the album's cover beside its tracks; a click on it opens the album.
albums_py menu "Quick Open With Covers..." || fail "no cover browser command"
read -r x y < <(albums_py cover-cell "Artist One - First Album" 60) || fail "the album shows no cover"
xdotool mousemove "$x" "$y" click 1
for _ in $(seq 50); do
    [ "$(albums_py title)" = "Quorvane - [Artist One - First Album.m3l]" ] && break
    sleep 0.2
done
[ "$(albums_py title)" = "Quorvane - [Artist One - First Album.m3l]" ] || fail "the album did not open: $(albums_py title)"
albums_py rows 10 >"$work/rows.txt"
printf '%s\n' "$first_album/01 Opening.wav" "$first_album/02 Closing.wav" | cmp - "$work/rows.txt" ||
    fail "the track list holds $(cat "$work/rows.txt")"

# Play plays the album: its two tones in order.
record_start "$work/rec.raw"
"$py" "$here/atspi_window.py" press-and-watch Transport/Play 30 "playing," "played,playing" "," ||
    fail "the album did not play through"
record_until_quiet 10 || fail "the sound did not end within 10 s"
"$py" "$here/tone_sequence.py" "$work/rec.raw" 1 440 660 || fail "the recording does not hold the album's two tones"
kill -0 "$program_pid" || fail "the program has ended"
echo "PASS"
