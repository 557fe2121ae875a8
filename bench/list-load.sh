#!/usr/bin/env bash
# Filling the track list: Load List of a $LINES-line play-list, restore of a $LINES-line last-list file,
# and Add Dir of $MP3S MP3 files with lengths. Each case runs in its own process so that its peak
# memory can be told apart (Baseline: the empty shown list alone).
# usage: bench/list-load.sh [BUILD_DIR]   (Release build with QUORVANE_BENCH=ON; default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
lines=${LINES_IN_LIST:-32767}
mp3s=${MP3S:-300}
data=$build/list-corpus
repeat=${REPEAT:-3}

for tool in sox lame python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target list_load >/dev/null
mkdir -p "$data"

# Paths as a real collection has them: most full, some relative to the list's folder, some with "\".
if [ ! -f "$data/playlist-$lines.m3l" ]; then
    awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) {
        a = i % 97; b = i % 13; t = i % 17 + 1
        if (i % 10 == 3) printf "Artist %d/Album %d/%02d - Track title number %d.mp3\r\n", a, b, t, i
        else if (i % 10 == 7) printf "Artist %d\\Album %d\\%02d - Track title number %d.mp3\r\n", a, b, t, i
        else printf "/home/listener/Music/Artist %d/Album %d/%02d - Track title number %d.mp3\r\n", a, b, t, i
    } }' >"$data/playlist-$lines.m3l"
fi
cp "$data/playlist-$lines.m3l" "$data/playlist.m3l"
if [ ! -f "$data/lastm3l-$lines.dat" ]; then
    { printf 'Quorvane - [Everything.m3l]\r\n'
      awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++)
        printf "/home/listener/Music/Artist %d/Album %d/%02d - Track title number %d.mp3\r\n", i % 97, i % 13, i % 17 + 1, i }'
    } >"$data/lastm3l-$lines.dat"
fi
cp "$data/lastm3l-$lines.dat" "$data/lastm3l.dat"

# $mp3s short files: ten encodes of 20-65 s (CBR, VBR with tag, VBR without tag), copied under many names.
if [ "$(find "$data/mp3s" -name '*.mp3' 2>/dev/null | wc -l)" -ne "$mp3s" ]; then
    rm -rf "$data/mp3s" && mkdir -p "$data/mp3s"
    tmp=$(mktemp -d)
    for ((k = 0; k < 10; k++)); do
        sox -q -r 44100 -c 2 -n -b 16 "$tmp/s.wav" synth "$((20 + 5 * k))" sine $((200 + 50 * k))-3000 tremolo 3 50 vol 0.5
        case $((k % 3)) in
            0) lame --quiet -b 128 "$tmp/s.wav" "$tmp/$k.mp3" ;;
            1) lame --quiet -V 2 "$tmp/s.wav" "$tmp/$k.mp3" ;;
            2) lame --quiet -V 4 -t "$tmp/s.wav" "$tmp/$k.mp3" ;;
        esac
    done
    for ((i = 0; i < mp3s; i++)); do
        cp "$tmp/$((i % 10)).mp3" "$data/mp3s/$(printf '%03d - Track %d.mp3' "$i" "$i")"
    done
    rm -rf "$tmp"
fi
cat "$data"/mp3s/* >/dev/null # into the page cache

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cases=(Baseline LoadList LoadListOnce RestoreLastList RestoreLastListOnce AddDir AddDirOnce)
for case in "${cases[@]}"; do
    for ((r = 0; r < repeat; r++)); do
        "$build/bench/list_load" --dir="$data" --benchmark_filter="^$case(/|\$)" --benchmark_format=json \
            >"$out/$case.$r.json" 2>/dev/null
    done
done

python3 - "$out" "${cases[@]}" <<'PY'
import glob, json, os, sys
out, cases = sys.argv[1], sys.argv[2:]
scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}  # to milliseconds
print(f"\n{'case':22} {'rows':>6} {'insertions':>10} {'CPU ms':>8} {'wall ms':>8} {'peak MiB':>9} {'over baseline':>13}")
base = None
failed = False
for case in cases:
    runs = []
    for path in sorted(glob.glob(os.path.join(out, case + ".*.json"))):
        runs += [b for b in json.load(open(path))["benchmarks"] if b.get("run_type") == "iteration"]
    for b in runs:
        if b.get("error_occurred"):
            print(f"{case}: {b.get('error_message')}")
            failed = True
    runs = [b for b in runs if not b.get("error_occurred")]
    if not runs:
        continue
    cpu = min(b["cpu_time"] * scale[b["time_unit"]] for b in runs)
    wall = min(b["real_time"] * scale[b["time_unit"]] for b in runs)
    rss = max(b["peak_rss_MiB"] for b in runs)
    if case == "Baseline":
        base = rss
    extra = "" if base is None or case == "Baseline" else f"{rss - base:+13.1f}"
    print(f"{case:22} {int(runs[0]['rows']):6d} {int(runs[0]['insertions']):10d} {cpu:8.1f} {wall:8.1f} {rss:9.1f} {extra}")
    if case.startswith(("LoadList", "RestoreLastList")) and (cpu >= 300 or int(runs[0]["insertions"]) != 1):
        print(f"  target missed for {case}: under 300 ms CPU with one model insertion")
        failed = True
print("(one process per run; best CPU and wall over the runs, highest peak memory; ...Once: a single")
print(" command in a fresh process, the others: the mean over many commands in one process)")
sys.exit(1 if failed else 0)
PY
