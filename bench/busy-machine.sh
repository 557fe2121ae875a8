#!/usr/bin/env bash
# Drop-outs on a busy machine: a steady tone played through a private PulseAudio by our player (tools/play, the
# player's own engine and sink), mpv and mpg123 at the same time, each into a null sink of its own, while the
# machine runs a load; each monitor is recorded into /dev/shm so the recorder itself never waits on a disk.
# Prints, per load, the drop-outs (silence of 5 ms or more inside the tone), their total and longest length.
#
# usage: bench/busy-machine.sh [-s SECONDS] [-l LOADS] [-r RUNS] [BUILD_DIR]
#   SECONDS  length of the tone (default 60; 10 for a quick check)
#   LOADS    space-separated KIND:N, KIND busy (N busy loops) or compile (a copy of this project built with
#            ninja -jN, which starts many short, memory-hungry processes writing files); N may be Nx for N times
#            the cores. Default: "busy:2x compile:2x busy:4x compile:4x"
#   RUNS     times to repeat every load (default 1)
#   BUILD_DIR  a build of this project holding tools/play (default build/bench; Release gives the figures)
# The compile load builds in /dev/shm, without ccache, from a copy of HEAD configured once at the start.
# Tools: bench/install-compare-tools installs mpv and mpg123.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
loads="busy:2x compile:2x busy:4x compile:4x"
runs=1
while getopts s:l:r: opt; do
    case $opt in
    s) seconds=$OPTARG ;;
    l) loads=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d' >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "${1:-$root/build/bench}" && pwd)

# With both PipeWire's pulse server and PulseAudio installed it runs on each in turn, PipeWire first;
# QUORVANE_E2E_SOUND_SERVER=pipewire or =pulseaudio runs on one.
if [ -z "${QUORVANE_E2E_SOUND_SERVER:-}" ] && command -v pipewire-pulse >/dev/null && command -v pulseaudio >/dev/null
then
    for server in pipewire pulseaudio; do
        echo "== on the $server server"
        QUORVANE_E2E_SOUND_SERVER=$server "$0" -s "$seconds" -l "$loads" -r "$runs" "$build"
    done
    exit 0
fi

for tool in sox lame mpv mpg123 parec pactl python3 cmake ninja git; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
[ -f "$build/CMakeCache.txt" ] && cmake --build "$build" --target play >/dev/null
[ -x "$build/tools/play" ] || { echo "no $build/tools/play" >&2; exit 2; }

# The servers and players are ended by their ids (lib.sh's e2e_end_pid); the load runs in a process group of its
# own and is ended by that group's id.
source "$root/tests/e2e/lib.sh"
shm=$(mktemp -d /dev/shm/busy-machine.XXXXXX)
export HOME=$shm/home XDG_CONFIG_HOME=$shm/home/.config
mkdir -p "$HOME"
load_pgid=
pids=()
cleanup() {
    stop_load
    for pid in "${pids[@]}"; do e2e_end_pid "$pid"; done
    stop_pulse
    rm -rf "$shm"
}
trap cleanup EXIT

cores=$(nproc)
count() { case $1 in *x) echo $((${1%x} * cores)) ;; *) echo "$1" ;; esac; }

start_load() {
    local kind=${1%%:*} n
    n=$(count "${1#*:}")
    case $kind in
    busy) setsid bash -c 'for ((i = 0; i < '"$n"'; i++)); do (while :; do :; done) & done; wait' & ;;
    compile)
        # Built again from clean whenever it finishes, so the load lasts as long as the players.
        setsid bash -c 'while :; do ninja -C "$1" -j "$2" >/dev/null 2>&1; ninja -C "$1" -t clean >/dev/null; done' \
            _ "$shm/compile" "$n" &
        ;;
    *) echo "unknown load $1" >&2; exit 2 ;;
    esac
    load_pgid=$!
}

stop_load() {
    [ -n "$load_pgid" ] || return 0
    kill -TERM -- "-$load_pgid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 -- "-$load_pgid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$load_pgid" 2>/dev/null || true
    load_pgid=
}

if [[ $loads == *compile* ]]; then
    echo "configuring a copy of HEAD in $shm/compile for the compile load"
    mkdir -p "$shm/src"
    git -C "$root" archive HEAD | tar -x -C "$shm/src"
    cmake -S "$shm/src" -B "$shm/compile" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi

tone=$shm/tone.mp3
sox -q -r 44100 -c 2 -n -b 16 "$shm/tone.wav" synth "$seconds" sine 440 vol 0.5
lame --quiet -b 192 "$shm/tone.wav" "$tone"
rm "$shm/tone.wav"

start_pulse
players=(quorvane mpv mpg123)
# Each player plays into a null sink of its own, so the three play at the same time under the same load.
for sink in mpv mpg123; do
    pactl load-module module-null-sink sink_name="$sink" rate=44100 channels=2 norewinds=1 >/dev/null
done
unset PULSE_LATENCY_MSEC

# play NAME: starts player NAME on its sink; prints its pid.
play() {
    # exec: the pid is the player's own, not a shell's that would leave it running when ended.
    case $1 in
    quorvane) PULSE_SINK=null SDL_AUDIODRIVER=pulseaudio exec "$build/tools/play" "$tone" ;;
    mpv) PULSE_SINK=mpv exec mpv --no-config --no-terminal --no-video --ao=pulse "$tone" ;;
    mpg123) PULSE_SINK=mpg123 exec mpg123 -q -o pulse "$tone" ;;
    esac >"$shm/$1.log" 2>&1 &
    echo $!
}

sink_of() { case $1 in quorvane) echo null ;; *) echo "$1" ;; esac; }

for ((run = 1; run <= runs; run++)); do
    for load in $loads; do
        start_load "$load"
        sleep "$([[ $load == compile* ]] && echo 10 || echo 3)"
        recorders=()
        for p in "${players[@]}"; do
            parec --device="$(sink_of "$p").monitor" --latency-msec=50 --format=s16le --rate=44100 --channels=2 \
                --raw >"$shm/$p.raw" &
            recorders+=($!)
        done
        pids=("${recorders[@]}")
        sleep 1
        playing=()
        for p in "${players[@]}"; do playing+=("$(play "$p")"); done
        pids+=("${playing[@]}")
        for pid in "${playing[@]}"; do
            for _ in $(seq $(((seconds + 30) * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            e2e_end_pid "$pid"
        done
        read -r load1 _ </proc/loadavg
        sleep 1 # the monitors lag the sinks a little
        for pid in "${recorders[@]}"; do e2e_end_pid "$pid"; done
        pids=()
        stop_load
        echo
        echo "run $run, load $load ($(count "${load#*:}") on $cores cores; load average at the end $load1):"
        args=()
        for p in "${players[@]}"; do args+=("$p=$shm/$p.raw"); done
        python3 "$root/bench/dropouts.py" "$seconds" "${args[@]}"
        rm -f "$shm"/*.raw
    done
done
