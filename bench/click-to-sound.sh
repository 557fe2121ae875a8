#!/usr/bin/env bash
# Click to first sound: the windowed program under Xvfb, its one-entry list loaded, the mouse released over Play
# (XTest, from the recording process itself) until the first sound reaches the PulseAudio null sink, for a 2 s
# WAV, a 2 s MP3 and a 60-minute MP3 without a length tag (its frames are counted before it plays). Beside it mpv
# playing the same file, from its process start to its first sound: the whole of a start for a player that has no
# window to click. Each run is a fresh program. Also the UI thread's longest stall from the click until the sound,
# by the program's own stall log (10 ms or more; none logged reads 0).
# usage: bench/click-to-sound.sh [BUILD_DIR]   (a Release build; default build/bench). RUNS runs each (5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
runs=${RUNS:-5}

for tool in sox lame mpv mpg123 pulseaudio parec xdotool Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target quorvane >/dev/null

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_begin click-to-sound "$build" pulse xvfb atspi
shm=$(mktemp -d /dev/shm/click-to-sound.XXXXXX)
trap 'e2e_cleanup; rm -rf "$shm"' EXIT
here=$root/bench
e2e=$root/tests/e2e

m=$work/music
mkdir -p "$m"
sox -q -r 44100 -c 2 -n "$m/tone.wav" synth 2 sine 440 vol 0.5
lame --quiet -b 192 "$m/tone.wav" "$m/tone.mp3"
# 10 s of CBR frames without a Xing/LAME tag, repeated: a valid 60-minute stream whose length only a count gives.
sox -q -r 44100 -c 2 -n "$m/piece.wav" synth 10 sine 440 vol 0.5
lame --quiet -b 128 -t "$m/piece.wav" "$m/piece.mp3"
for _ in $(seq 360); do cat "$m/piece.mp3"; done >"$m/long.mp3"
rm "$m/piece.wav" "$m/piece.mp3"
cat "$m"/* >/dev/null # in the page cache: what is timed is the player, not the disk

results=$work/results
: >"$results"
# The files' own lead-in: where their first sample above 1 % of full scale lies, as decoded (an MP3 without a
# LAME tag starts with the encoder's delay, about 25 ms of near-silence no player can know to skip).
for file in "$m/tone.wav" "$m/tone.mp3" "$m/long.mp3"; do
    case $file in
    *.mp3) mpg123 -q -s -n 40 "$file" 2>/dev/null ;;
    *) sox -q "$file" -t raw -e signed -b 16 - trim 0 1 ;;
    esac | python3 -c '
import sys
data = memoryview(sys.stdin.buffer.read()).cast("h")
first = next((i for i, v in enumerate(data) if abs(v) > 328), 0)
print(sys.argv[1], f"{first // 2 / 44.1:.1f}")' "$(basename "$file")" >>"$work/leadin"
done

# ours FILE: one run of the program, its list holding FILE; appends "ours FILE MS STALL_OWN STALL_WALL".
ours() {
    local file=$1 name act heard xy
    name=$(basename "$file")
    rm -rf "$work/prog"
    make_program_folder "$work/prog" "$build" "$file"
    : >"$UI_STALLS"
    export QUORVANE_UI_STALL_LOG=$UI_STALLS
    start_program "$work/prog/quorvane" "$work/quorvane.log"
    xy=$("$py" "$e2e/atspi_window.py" locate Transport/Play 30) || fail "no Play button"
    # shellcheck disable=SC2086
    xdotool mousemove --sync $xy
    sleep 0.5
    read -r act heard < <("$py" "$here/first_sound.py" "$shm/rec.raw" 5 click) || fail "the recording did not run"
    e2e_end_pid "$program_pid"
    program_pid=
    [ "$heard" != none ] || fail "$name: nothing heard within 5 s of the click"
    local stall
    stall=$(awk -v from="$act" -v to="$heard" 'BEGIN { own = 0; wall = 0 }
        $1 >= from && $1 - $2 <= to + 0 && $3 + 0 > own { own = $3; wall = $2 } END { print own + 0, wall + 0 }' \
        "$UI_STALLS")
    echo "ours $name $(awk -v a="$act" -v h="$heard" 'BEGIN { printf "%.1f", h - a }') $stall" | tee -a "$results"
}

# peer FILE: one run of mpv; appends "mpv FILE MS".
peer() {
    local file=$1 name act heard pid
    name=$(basename "$file")
    { read -r act heard; read -r pid; } < <("$py" "$here/first_sound.py" "$shm/rec.raw" 5 run \
        mpv --no-config --really-quiet --no-video --ao=pulse "$file") || fail "the recording did not run"
    e2e_end_pid "$pid"
    [ "$heard" != none ] || fail "mpv, $name: nothing heard within 5 s"
    echo "mpv $name $(awk -v a="$act" -v h="$heard" 'BEGIN { printf "%.1f", h - a }')" | tee -a "$results"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 0; r < runs; r++)); do
    for file in "$m/tone.wav" "$m/tone.mp3" "$m/long.mp3"; do
        ours "$file"
        peer "$file"
    done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$results" "$runs" "$work/leadin" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
leadin = {f: float(ms) for f, ms in (line.split() for line in open(sys.argv[3]))}
names = {"tone.wav": "2 s WAV", "tone.mp3": "2 s MP3 (tagged)", "long.mp3": "60 min MP3, no length tag"}
print(f"\nfirst sound, ms ({sys.argv[2]} runs each): min / median / max")
print(f"{'':28s} {'lead-in':>8s} {'ours, click':>20s} {'mpv, process start':>20s} {'UI stall, own/wall':>20s}")
for file, label in names.items():
    def spread(player):
        ms = sorted(float(r[2]) for r in rows if r[0] == player and r[1] == file)
        return f"{ms[0]:.0f} / {statistics.median(ms):.0f} / {ms[-1]:.0f}" if ms else "-"
    stalls = [(float(r[3]), float(r[4])) for r in rows if r[0] == "ours" and r[1] == file]
    own, wall = max(stalls) if stalls else (0, 0)
    print(f"{label:28s} {leadin.get(file, 0):8.0f} {spread('ours'):>20s} {spread('mpv'):>20s} "
          f"{f'{own:.0f} / {wall:.0f} ms':>20s}")
print("lead-in: the file's own silence before its first sound (ms), part of every player's figure")
PY
