#!/usr/bin/env bash
# Frame-count cost per byte beside cat: opening an MP3 without a length tag counts its frames; this times that
# (ours, in process) against reading the same bytes as cat does, in process and as cat itself, all warm.
# usage: bench/frame-count-compare.sh [BUILD_DIR]   (a Release build with QUORVANE_BENCH=ON; default build/bench)
# The file ($MINUTES minutes of pink noise, CBR 128 kbit/s, no Xing/LAME tag) is made once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
minutes=${MINUTES:-60}
repeat=${REPEAT:-5}
file=$build/decode-corpus/notag-${minutes}min.mp3

for tool in sox lame python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target frame_count lengths >/dev/null
if [ ! -f "$file" ]; then
    mkdir -p "$(dirname "$file")"
    sox -q -r 44100 -c 2 -n -b 16 -t wav - synth "$((minutes * 60))" pinknoise vol 0.3 2>/dev/null |
        lame --quiet -b 128 -t - "$file.part"
    mv "$file.part" "$file"
fi
cat "$file" >/dev/null # into the page cache

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# wall NAME CMD...: best wall seconds of $repeat runs (whole processes, start-up included).
wall() {
    local name=$1 best=
    shift
    for ((r = 0; r < repeat; r++)); do
        /usr/bin/time -f '%e' -o "$out/t" "$@" >/dev/null 2>&1
        local s
        s=$(cat "$out/t")
        if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN{exit !(a<b)}'; then best=$s; fi
    done
    echo "$best" >"$out/$name"
}
wall cat cat "$file"
wall lengths "$build/tools/lengths" "$file"
"$build/bench/frame_count" --file="$file" --benchmark_repetitions="$repeat" --benchmark_format=json >"$out/ours.json"

python3 - "$out" "$file" <<'PY'
import json, os, sys
out, path = sys.argv[1], sys.argv[2]
size = os.path.getsize(path)
runs = json.load(open(os.path.join(out, "ours.json")))["benchmarks"]
def best(name):
    return min(b["real_time"] for b in runs if b.get("run_name") == name and b.get("run_type") == "iteration") / 1e3
count, read = best("FrameCount"), best("ReadLikeCat")
cat = float(open(os.path.join(out, "cat")).read())
tool = float(open(os.path.join(out, "lengths")).read())
mb = size / 1e6
print(f"file: {mb:.1f} MB, no length tag")
print(f"{'':34s} {'ms':>8s} {'ns/byte':>8s} {'x cat':>6s}")
print(f"{'frame count, in process':34s} {count*1e3:8.1f} {count/size*1e9:8.3f} {count/read:6.2f}")
print(f"{'read() like cat, in process':34s} {read*1e3:8.1f} {read/size*1e9:8.3f} {1.0:6.2f}")
print(f"{'tools/lengths, whole process':34s} {tool*1e3:8.1f} {tool/size*1e9:8.3f} {tool/cat:6.2f}")
print(f"{'cat, whole process':34s} {cat*1e3:8.1f} {cat/size*1e9:8.3f} {1.0:6.2f}")
PY
