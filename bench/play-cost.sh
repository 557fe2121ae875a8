#!/usr/bin/env bash
# Playing cost: CPU seconds per minute of playing and wake-ups a second (context switches of all the process's
# threads) of the media component (tools/play: the engine, SDL and the sound server's client, no window) beside
# mpg123 and mpv playing the same file through the same PulseAudio server (a null sink of the bench's own), in
# one run, with the repo's own decode-only cost of the same file beside them.
# usage: bench/play-cost.sh [BUILD_DIR]   (a Release build with QUORVANE_BENCH=ON; default build/bench)
# The file ($SECONDS_PLAYED s of a tone sweep over pink noise, VBR -V 2 with its tag) is made once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
played=${SECONDS_PLAYED:-60}
file=$build/decode-corpus/play-${played}s.mp3

for tool in sox lame mpg123 mpv pulseaudio pactl python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target play decode_cost >/dev/null
if [ ! -f "$file" ]; then
    mkdir -p "$(dirname "$file")"
    sox -q -r 44100 -c 2 -n -b 16 "$file.wav" synth "$played" sine 200-4000 synth pinknoise mix tremolo 2 40 vol 0.4
    lame --quiet -V 2 "$file.wav" "$file.part"
    rm "$file.wav"
    mv "$file.part" "$file"
fi
cat "$file" >/dev/null

source "$root/tests/e2e/lib.sh"
out=$(mktemp -d)
trap 'stop_pulse; rm -rf "$out"' EXIT
start_pulse

# usage NAME CMD...: plays the file through CMD; "user sys voluntary involuntary wall" of the whole process.
usage() {
    local name=$1
    shift
    /usr/bin/time -f '%U %S %w %c %e' -o "$out/$name" "$@" >/dev/null 2>&1 || true
    echo "$name: $(cat "$out/$name")" >&2
}
usage ours env SDL_AUDIODRIVER=pulseaudio "$build/tools/play" "$file" 1.0
usage mpg123 mpg123 -q -o pulse "$file"
usage mpv mpv --no-config --really-quiet --no-video --ao=pulse "$file"
"$build/bench/decode_cost" --file="$file" --benchmark_filter='Decode/rate-1.0$' --benchmark_format=json \
    >"$out/decode.json" 2>/dev/null || true

python3 - "$out" "$played" <<'PY'
import json, os, sys
out, played = sys.argv[1], float(sys.argv[2])
rows = {}
for name in ("ours", "mpg123", "mpv"):
    user, sys_, vol, invol, wall = map(float, open(os.path.join(out, name)).read().split()[-5:])
    rows[name] = ((user + sys_) / played * 60, (vol + invol) / wall)
decode = None
try:
    runs = json.load(open(os.path.join(out, "decode.json")))["benchmarks"]
    b = min((r for r in runs if r.get("run_type") == "iteration"), key=lambda r: r["cpu_time"])
    decode = b["cpu_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]] / b["audio_s"] * 60
except Exception:
    pass
ref = rows["mpg123"][0]
print(f"{played:.0f} s played through PulseAudio (null sink)")
print(f"{'':22s} {'CPU s/min':>10s} {'x mpg123':>9s} {'wake-ups/s':>11s}")
for name, label in (("ours", "ours (tools/play)"), ("mpg123", "mpg123 -o pulse"), ("mpv", "mpv --ao=pulse")):
    cpu, wakes = rows[name]
    print(f"{label:22s} {cpu:10.3f} {cpu / ref:9.2f} {wakes:11.1f}")
if decode is not None:
    print(f"{'our decode alone':22s} {decode:10.3f} {decode / ref:9.2f} {'':>11s}   (decode_cost, rate 1.0)")
PY
