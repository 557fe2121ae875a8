#!/usr/bin/env bash
# Decoding cost: CPU seconds per minute of audio through our decoder and tempo stage at rate 1.0 and 1.5,
# against mpg123 -t and ffmpeg -f null (and ffmpeg's atempo at 1.5), in one run.
# usage: bench/decode-compare.sh [BUILD_DIR]   (Release build with QUORVANE_BENCH=ON; default build/bench)
# The test file ($MINUTES minutes of a tone sweep over pink noise, VBR -V 2 with its tag) is made once.
# External tools are timed as processes (user + sys CPU, start-up included; small next to a long file).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
minutes=${MINUTES:-10}
repeat=${REPEAT:-3}
file=$build/decode-corpus/vbr-${minutes}min.mp3

for tool in sox lame mpg123 ffmpeg python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target decode_cost >/dev/null

if [ ! -f "$file" ]; then
    mkdir -p "$(dirname "$file")"
    sox -q -r 44100 -c 2 -n -b 16 "$file.wav" synth "$((minutes * 60))" sine 200-4000 synth pinknoise mix \
        tremolo 2 40 vol 0.4
    lame --quiet -V 2 "$file.wav" "$file.part"
    rm "$file.wav"
    mv "$file.part" "$file"
fi
cat "$file" >/dev/null # into the page cache

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# cpu NAME CMD...: best user+sys CPU seconds of $repeat runs into $out/NAME.
cpu() {
    local name=$1 best=
    shift
    for ((r = 0; r < repeat; r++)); do
        /usr/bin/time -f '%U %S' -o "$out/t" "$@" >/dev/null 2>&1
        local s
        s=$(awk '{print $1 + $2}' "$out/t")
        if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN{exit !(a<b)}'; then best=$s; fi
    done
    echo "$best" >"$out/$name"
}
cpu mpg123-t mpg123 -q -t "$file"
cpu ffmpeg-null ffmpeg -nostdin -v error -i "$file" -f null -
cpu ffmpeg-atempo-1.5 ffmpeg -nostdin -v error -i "$file" -af atempo=1.5 -f null -
"$build/bench/decode_cost" --file="$file" --benchmark_repetitions="$repeat" --benchmark_format=json \
    >"$out/ours.json"

python3 - "$out" "$minutes" <<'PY'
import json, os, sys
out, minutes = sys.argv[1], float(sys.argv[2])
runs = [b for b in json.load(open(os.path.join(out, "ours.json")))["benchmarks"] if b.get("run_type") == "iteration"]
scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}
rows = {}
for b in runs:
    if "error_occurred" in b and b["error_occurred"]:
        sys.exit(f"{b['name']}: {b.get('error_message')}")
    per_min = b["cpu_time"] * scale[b["time_unit"]] / (b["audio_s"] / 60)
    name = "ours " + b["name"].split("/")[1]
    rows[name] = min(rows.get(name, float("inf")), per_min)
for name in ("mpg123-t", "ffmpeg-null", "ffmpeg-atempo-1.5"):
    rows[name] = float(open(os.path.join(out, name)).read()) / minutes
mpg = rows["mpg123-t"]
print(f"\n{minutes:g} min VBR MP3, 44.1 kHz stereo; best of runs")
print(f"{'pipeline':26} {'CPU s / audio min':>18} {'x mpg123 -t':>12}")
for name, v in rows.items():
    print(f"{name:26} {v:18.4f} {v / mpg:12.2f}")
ok = rows["ours rate-1.0"] <= mpg
print("target (rate 1.0 CPU <= mpg123 -t):", "met" if ok else "MISSED")
sys.exit(0 if ok else 1)
PY
