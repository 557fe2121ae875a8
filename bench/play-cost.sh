#!/usr/bin/env bash
# Playing cost: CPU seconds per minute of playing and wake-ups a second (context switches of all the process's
# threads) of the windowed program (under Xvfb, on a session bus of its own, started with the file as its
# argument) and of the media component alone (tools/play: the engine, SDL and the sound server's client, no
# window), beside mpg123 and mpv playing the same file through the same PulseAudio server (a null sink of the
# bench's own), one after the other in one run, with the repo's own decode-only cost of the same file beside them.
# Every player is measured over the same stretch of its playing, from 2 s after its start to 2 s before the end
# (start-up and closing left out), from /proc: CPU from /proc/PID/stat, wake-ups as the voluntary context switches
# summed over /proc/PID/task/*/ (a thread that ends inside the stretch takes its switches with it), beside the
# involuntary ones (preemptions, which grow with the machine's load). The windowed program's busiest threads are
# listed by name with their wake-ups a second.
# usage: bench/play-cost.sh [BUILD_DIR]   (a Release build with QUORVANE_BENCH=ON; default build/bench)
# The file ($SECONDS_PLAYED s of a tone sweep over pink noise, VBR -V 2 with its tag) is made once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
played=${SECONDS_PLAYED:-60}
file=$build/decode-corpus/play-${played}s.mp3

for tool in sox lame mpg123 mpv pulseaudio pactl Xvfb dbus-daemon python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target play quorvane decode_cost >/dev/null
if [ ! -f "$file" ]; then
    mkdir -p "$(dirname "$file")"
    sox -q -r 44100 -c 2 -n -b 16 "$file.wav" synth "$played" sine 200-4000 synth pinknoise mix tremolo 2 40 vol 0.4
    lame --quiet -V 2 "$file.wav" "$file.part"
    rm "$file.wav"
    mv "$file.part" "$file"
fi
cat "$file" >/dev/null

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_begin play-cost "$build" pulse xvfb session-bus
out=$work/out
mkdir -p "$out"

# snapshot PID FILE: "TICKS" (user + system CPU, clock ticks) then "TID NAME VOLUNTARY INVOLUNTARY" (context
# switches) for each thread. A voluntary switch is a sleep, each ended by a wake-up; an involuntary one is the
# thread put off its CPU by another, which on a loaded machine happens to every player alike.
snapshot() {
    local pid=$1 task
    {
        awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"
        for task in /proc/"$pid"/task/*; do
            echo "${task##*/} $(tr ' ' _ <"$task/comm" 2>/dev/null) $(awk '/^voluntary_ctxt_switches/ { v = $2 }
                /^nonvoluntary_ctxt_switches/ { n = $2 } END { print v + 0, n + 0 }' "$task/status" 2>/dev/null)"
        done
    } >"$2" 2>/dev/null || true
}

# measure NAME CMD...: starts CMD, snapshots it 2 s in and 2 s before the file's end, then ends it.
measure() {
    local name=$1 pid
    shift
    "$@" >"$out/$name.log" 2>&1 &
    pid=$!
    sleep 2
    if [ "$name" = window ]; then
        mpris_wait PlaybackStatus Playing 10 >/dev/null || fail "the window did not play its argument"
    fi
    snapshot "$pid" "$out/$name.a"
    date +%s.%N >"$out/$name.ta"
    sleep "$((played - 4))"
    snapshot "$pid" "$out/$name.b"
    date +%s.%N >"$out/$name.tb"
    e2e_end_pid "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$name measured" >&2
}

prog=$work/prog
mkdir -p "$prog"
cp "$build/quorvane" "$prog/"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
measure window env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=pulseaudio "$prog/quorvane" "$file"
measure play env SDL_AUDIODRIVER=pulseaudio "$build/tools/play" "$file" 1.0
measure mpg123 mpg123 -q -o pulse "$file"
measure mpv mpv --no-config --really-quiet --no-video --ao=pulse "$file"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/decode_cost" --file="$file" --benchmark_filter='Decode/rate-1.0$' --benchmark_format=json \
    >"$out/decode.json" 2>/dev/null || true

python3 - "$out" "$(getconf CLK_TCK)" <<'PY'
import json, os, sys
out, tck = sys.argv[1], float(sys.argv[2])

def read(name, part):
    lines = open(os.path.join(out, f"{name}.{part}")).read().split("\n")
    ticks = float(lines[0])
    threads = {}
    for line in lines[1:]:
        f = line.split()
        if len(f) == 4:
            threads[f[0]] = (f[1], int(f[2]), int(f[3]))
    return ticks, threads

rows, busiest = {}, {}
for name in ("window", "play", "mpg123", "mpv"):
    ta, a = read(name, "a")
    tb, b = read(name, "b")
    span = float(open(os.path.join(out, f"{name}.tb")).read()) - float(open(os.path.join(out, f"{name}.ta")).read())
    before = lambda tid, comm: a.get(tid, (comm, 0, 0))
    per_thread = {tid: (comm, v - before(tid, comm)[1], n - before(tid, comm)[2]) for tid, (comm, v, n) in b.items()}
    wakes = sum(v for _, v, _ in per_thread.values())
    preempted = sum(n for _, _, n in per_thread.values())
    rows[name] = ((tb - ta) / tck / span * 60, wakes / span, preempted / span)
    busiest[name] = sorted(((v / span, comm) for comm, v, _ in per_thread.values()), reverse=True)
decode = None
try:
    runs = json.load(open(os.path.join(out, "decode.json")))["benchmarks"]
    b = min((r for r in runs if r.get("run_type") == "iteration"), key=lambda r: r["cpu_time"])
    decode = b["cpu_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]] / b["audio_s"] * 60
except Exception:
    pass
ref = rows["mpg123"][0]
print("played through PulseAudio (null sink); each measured from 2 s after its start to 2 s before the end")
print(f"{'':26s} {'CPU s/min':>10s} {'x mpg123':>9s} {'wake-ups/s':>11s} {'preempted/s':>12s}")
for name, label in (("window", "ours, the window"), ("play", "ours, tools/play"), ("mpg123", "mpg123 -o pulse"),
                    ("mpv", "mpv --ao=pulse")):
    cpu, wakes, preempted = rows[name]
    print(f"{label:26s} {cpu:10.3f} {cpu / ref:9.2f} {wakes:11.1f} {preempted:12.1f}")
if decode is not None:
    print(f"{'our decode alone':26s} {decode:10.3f} {decode / ref:9.2f} {'':>11s}   (decode_cost, rate 1.0)")
print("the window's threads, wake-ups a second: " +
      ", ".join(f"{comm} {rate:.1f}" for rate, comm in busiest["window"] if rate >= 0.5))
PY
