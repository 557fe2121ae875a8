#!/usr/bin/env bash
# Length probe: throughput and accuracy of ours against ffprobe, soxi and mediainfo in one run.
# usage: bench/probe-compare.sh [BUILD_DIR]   (a Release build with QUORVANE_BENCH=ON; default build/bench)
# The corpus (CBR, VBR with tag, VBR without tag, WAV; a few minutes per file) is generated once into
# $CORPUS (default BUILD_DIR/probe-corpus); its manifest gives every file's true length in frames.
# Every tool is timed warm (files in the page cache), one process per file, the way a program would
# call it; tools that take many files are also timed in one process. Best of $REPEAT passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
corpus=${CORPUS:-$build/probe-corpus}
per_kind=${FILES_PER_KIND:-12}
repeat=${REPEAT:-3}

for tool in sox lame ffprobe soxi mediainfo python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target lengths length_probe >/dev/null

make_corpus() {
    local tmp rates=(44100 44100 48000 44100 32000 44100)
    mkdir -p "$corpus"
    tmp=$(mktemp -d)
    : >"$tmp/manifest.tsv"
    for ((i = 0; i < per_kind; i++)); do
        local rate=${rates[i % 6]} ch=2 name
        ((i % 5 == 4)) && ch=1
        local frames=$((rate * (150 + 13 * i) + 7919 * i + 1))
        name=$(printf 't%02d' "$i")
        sox -q -r "$rate" -c "$ch" -n -b 16 "$tmp/$name.wav" synth "${frames}s" sine 300-3000 synth pinknoise mix tremolo 3 60 vol 0.5
        lame --quiet -b $((i % 2 ? 192 : 128)) "$tmp/$name.wav" "$corpus/cbr-$name.mp3" &
        lame --quiet -V $((i % 2 ? 2 : 5)) "$tmp/$name.wav" "$corpus/vbr-$name.mp3" &
        lame --quiet -V 4 -t "$tmp/$name.wav" "$corpus/vbrnotag-$name.mp3"
        wait
        if ((i % 3 == 2)); then sox -q "$tmp/$name.wav" -b 24 "$corpus/wav-$name.wav"; else mv "$tmp/$name.wav" "$corpus/wav-$name.wav"; fi
        rm -f "$tmp/$name.wav"
        # Without a tag nothing says what the encoder added: the decoder plays every frame, as counted by ffprobe.
        local packets
        packets=$(ffprobe -v error -count_packets -select_streams a:0 -show_entries stream=nb_read_packets \
            -of csv=p=0 "$corpus/vbrnotag-$name.mp3")
        printf '%s\t%s\t%s\t%s\n' "cbr-$name.mp3" cbr "$rate" "$frames" "vbr-$name.mp3" vbr "$rate" "$frames" \
            "vbrnotag-$name.mp3" vbr-notag "$rate" $((packets * 1152)) "wav-$name.wav" wav "$rate" "$frames" \
            >>"$tmp/manifest.tsv"
        echo "corpus: $((i + 1))/$per_kind" >&2
    done
    mv "$tmp/manifest.tsv" "$corpus/manifest.tsv"
    rmdir "$tmp"
}
[ -f "$corpus/manifest.tsv" ] || make_corpus

mapfile -t files < <(cut -f1 "$corpus/manifest.tsv" | sed "s|^|$corpus/|")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat "${files[@]}" >/dev/null # into the page cache

# timed NAME CMD...: runs CMD (a shell snippet over "$@" = files) $repeat times; keeps the best pass's
# "wall user sys" in $out/NAME.time and its output in $out/NAME.out.
timed() {
    local name=$1 snippet=$2 best=
    for ((r = 0; r < repeat; r++)); do
        /usr/bin/time -f '%e %U %S' -o "$out/t" bash -c "$snippet" _ "${files[@]}" >"$out/o" 2>/dev/null || true
        if [ -z "$best" ] || awk -v a="$(cut -d' ' -f1 "$out/t")" -v b="$best" 'BEGIN{exit !(a<b)}'; then
            best=$(cut -d' ' -f1 "$out/t")
            cp "$out/t" "$out/$name.time"
            cp "$out/o" "$out/$name.out"
        fi
    done
}

lengths=$build/tools/lengths
timed ours-per-file "for f; do '$lengths' \"\$f\" | cut -f1; done"
timed ours-one-process "'$lengths' \"\$@\" | cut -f1"
timed ffprobe "for f; do ffprobe -v error -show_entries format=duration -of csv=p=0 \"\$f\"; done"
timed soxi-per-file "for f; do soxi -D \"\$f\"; done"
timed soxi-one-process "soxi -D \"\$@\" | head -n \$#"
timed mediainfo-per-file "for f; do mediainfo --Inform='General;%Duration%' \"\$f\"; done"
"$build/bench/length_probe" --corpus="$corpus" --benchmark_filter='Probe/all' --benchmark_repetitions="$repeat" \
    --benchmark_format=json --benchmark_out="$out/inproc.json" --benchmark_out_format=json >"$out/inproc.txt" 2>&1 \
    && accuracy=exact || accuracy=OFF
grep '^accuracy\|^OFF' "$out/inproc.txt" || true

python3 - "$out" "$corpus/manifest.tsv" "${#files[@]}" <<'PY'
import json, sys, os
out, manifest, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
truth = [l.rstrip("\n").split("\t") for l in open(manifest)]
kinds = sorted({t[1] for t in truth})
runs = json.load(open(os.path.join(out, "inproc.json")))["benchmarks"]
best = min((b for b in runs if b.get("run_type") == "iteration"), key=lambda b: b["real_time"])
scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[best["time_unit"]]
rows = [("ours in-process (readTrackSeconds)", n / (best["real_time"] * scale), n / (best["cpu_time"] * scale), None)]
tools = ["ours-per-file", "ours-one-process", "ffprobe", "soxi-per-file", "soxi-one-process", "mediainfo-per-file"]
for name in tools:
    wall, user, sys_ = map(float, open(os.path.join(out, name + ".time")).read().split())
    vals = open(os.path.join(out, name + ".out")).read().split("\n")[:n]
    secs = [float(v) / (1000.0 if name.startswith("mediainfo") else 1.0) if v.strip() else None for v in vals]
    rows.append((name, n / max(wall, 1e-9), n / max(user + sys_, 1e-9), secs))
ff_wall = next(r[1] for r in rows if r[0] == "ffprobe")
ff_cpu = next(r[2] for r in rows if r[0] == "ffprobe")
print(f"\n{n} files, {sum(int(t[3]) / int(t[2]) for t in truth) / 60:.1f} min of audio; best of passes; warm cache")
print(f"{'tool':32} {'files/s wall':>12} {'files/s CPU':>12} {'x ffprobe':>10}  worst error ms per kind ({', '.join(kinds)})")
for name, fw, fc, secs in rows:
    if secs is None:
        err = "exact to the frame (checked by length_probe)"
    else:
        worst, missing = {}, {}
        for t, s in zip(truth, secs + [None] * (n - len(secs))):
            if s is None:
                missing[t[1]] = missing.get(t[1], 0) + 1
            else:
                worst[t[1]] = max(worst.get(t[1], 0.0), abs(s - int(t[3]) / int(t[2])) * 1000)
        err = " ".join(f"{worst[k]:.1f}" if k in worst else "-" for k in kinds)
        if missing:
            err += "  (no length: " + ", ".join(f"{v} {k}" for k, v in missing.items()) + ")"
    print(f"{name:32} {fw:12.1f} {fc:12.1f} {fw / ff_wall:10.1f}  {err}")
print(f"(x ffprobe by wall time; by CPU time the in-process ratio is {rows[0][2] / ff_cpu:.1f})")
PY
echo "our lengths: $accuracy"
[ "$accuracy" = exact ]
