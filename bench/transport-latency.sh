#!/usr/bin/env bash
# How soon Pause, Stop, ">>" and a seek are heard: the windowed program under Xvfb plays a list of two tones while
# the PulseAudio null sink's monitor is recorded, and the recording process itself clicks the control (XTest), so
# the click and the recording share one clock. Timed from the click to the first fragment of the change: silence
# for Pause and Stop, the next entry's 880 Hz for ">>" (from the first entry's 440 Hz), and for a click on the seek
# bar at three quarters of a file of 10 s of 440 Hz then 10 s of 660 Hz, the 660 Hz. Each command acts after the
# sound has run 1.5 s, so the output holds all it queues. Beside it mpv playing the same list, the same commands
# sent to its input socket from the recording process (pause, stop, an absolute seek to 15 s, playlist-next).
# Each run is a fresh program and a fresh mpv.
# usage: bench/transport-latency.sh [BUILD_DIR]   (a Release build; default build/bench). RUNS runs each (5).
# With both PipeWire's pulse server and PulseAudio installed it runs on each in turn, PipeWire first;
# QUORVANE_E2E_SOUND_SERVER=pipewire or =pulseaudio runs on one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
runs=${RUNS:-5}

if [ -z "${QUORVANE_E2E_SOUND_SERVER:-}" ] && command -v pipewire-pulse >/dev/null && command -v pulseaudio >/dev/null
then
    for server in pipewire pulseaudio; do
        echo "== on the $server server"
        QUORVANE_E2E_SOUND_SERVER=$server "$0" "$build"
    done
    exit 0
fi

for tool in sox mpv parec pactl xdotool Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run bench/install-compare-tools" >&2; exit 2; }
done
cmake --build "$build" --target quorvane >/dev/null

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_begin transport-latency "$build" pulse xvfb atspi
shm=$(mktemp -d /dev/shm/transport-latency.XXXXXX)
trap 'e2e_cleanup; rm -rf "$shm"' EXIT
here=$root/bench
e2e=$root/tests/e2e

m=$work/music
mkdir -p "$m"
sox -q -r 44100 -c 2 -n "$m/low.wav" synth 10 sine 440 vol 0.5
sox -q -r 44100 -c 2 -n "$m/high.wav" synth 10 sine 660 vol 0.5
sox -q "$m/low.wav" "$m/high.wav" "$m/seek.wav"
sox -q -r 44100 -c 2 -n "$m/next.wav" synth 30 sine 880 vol 0.5
rm "$m/low.wav" "$m/high.wav"
cat "$m"/* >/dev/null

results=$work/results
kept=$build/e2e-logs/transport-latency
: >"$results"

# timed PLAYER COMMAND CHANGE ACTION...: one recording; appends "PLAYER COMMAND MS".
timed() {
    local player=$1 command=$2 act heard
    shift 2
    read -r act heard < <("$py" "$here/transport_change.py" "$shm/rec.raw" "$@") ||
        fail "$player, $command: the recording did not run"
    case $heard in
    none)
        cp "$shm/rec.raw" "$work/$player-$command.raw"
        fail "$player, $command: no change heard within 2 s"
        ;;
    early)
        # Not the command's doing, so not its time; counted, and the recording kept to be looked at.
        mkdir -p "$kept"
        cp "$shm/rec.raw" "$kept/$player-$command-$(date +%H%M%S).raw"
        echo "$player $command early" | tee -a "$results"
        return 0
        ;;
    esac
    echo "$player $command $(awk -v a="$act" -v h="$heard" 'BEGIN { printf "%.1f", h - a }')" | tee -a "$results"
}

# queued PLAYER: appends "PLAYER queued MS" (what the server holds of the player's stream) and "PLAYER device MS"
# (the null sink's latency as the stream set it).
queued() {
    local buffer device
    buffer=$(pactl list sink-inputs | sed -n 's/.*Buffer Latency: \([0-9]*\) usec.*/\1/p' | head -n1)
    device=$(pactl list sinks | sed -n 's/.*configured \([0-9]*\) usec.*/\1/p' | head -n1)
    echo "$1 queued $(awk -v u="${buffer:-0}" 'BEGIN { printf "%.1f", u / 1000 }')" | tee -a "$results"
    echo "$1 device $(awk -v u="${device:-0}" 'BEGIN { printf "%.1f", u / 1000 }')" | tee -a "$results"
}

# point X Y: the pointer over the screen point, where the next click of the recorder lands.
point() { xdotool mousemove --sync "$1" "$2"; }

press() { "$py" "$e2e/atspi_window.py" press "Transport/$1" 30 || fail "no $1 button"; }

ours() {
    local pause stop next late early x y w h
    rm -rf "$work/prog"
    make_program_folder "$work/prog" "$build" "$m/seek.wav" "$m/next.wav"
    start_program "$work/prog/quorvane" "$work/quorvane.log"
    pause=$("$py" "$e2e/atspi_window.py" locate Transport/Pause 30) || fail "no Pause button"
    stop=$("$py" "$e2e/atspi_window.py" locate Transport/Stop 30) || fail "no Stop button"
    next=$("$py" "$e2e/atspi_window.py" locate "Transport/>>" 30) || fail "no >> button"
    read -r x y w h < <("$py" "$e2e/atspi_window.py" extents Position) || fail "no seek bar"
    late="$((x + w * 3 / 4)) $((y + h / 2))"
    early="$((x + w / 10)) $((y + h / 2))"

    press Play
    sleep 1.5
    queued ours
    # shellcheck disable=SC2086
    point $pause
    timed ours pause silence click release
    press Play
    # The seek bar seeks where it is pressed (and once more, to the same place, where the button is released).
    # shellcheck disable=SC2086
    point $late
    timed ours seek tone 660 click press
    # Back into the 440 Hz half by the seek bar: Stop and Play would leave a stop request that the next ">>"
    # takes up instead of moving on.
    # shellcheck disable=SC2086
    xdotool mousemove --sync $early click 1
    # shellcheck disable=SC2086
    point $next
    timed ours next tone 880 click release
    # shellcheck disable=SC2086
    point $stop
    timed ours stop silence click release
    e2e_end_pid "$program_pid"
    program_pid=
}

# mpv_send JSON: one command to mpv's input socket.
mpv_send() {
    "$py" -c 'import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.sendall((sys.argv[2] + "\n").encode())
s.recv(4096)' "$shm/mpv.sock" "$1"
}

peer() {
    local pid sock=$shm/mpv.sock
    rm -f "$sock"
    mpv --no-config --really-quiet --no-video --ao=pulse --idle=yes --input-ipc-server="$sock" \
        "$m/seek.wav" "$m/next.wav" >>"$work/mpv.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -S "$sock" ] && break
        sleep 0.1
    done
    [ -S "$sock" ] || fail "mpv made no input socket"
    sleep 1.5
    queued mpv
    timed mpv pause silence mpv "$sock" '{"command": ["set_property", "pause", true]}'
    mpv_send '{"command": ["set_property", "pause", false]}'
    timed mpv seek tone 660 mpv "$sock" '{"command": ["seek", 15, "absolute"]}'
    mpv_send '{"command": ["seek", 2, "absolute"]}'
    timed mpv next tone 880 mpv "$sock" '{"command": ["playlist-next"]}'
    timed mpv stop silence mpv "$sock" '{"command": ["stop"]}'
    e2e_end_pid "$pid"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 0; r < runs; r++)); do
    ours
    peer
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$results" "$runs" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
names = {"pause": "Pause (to silence)", "stop": "Stop (to silence)", "next": ">> (440 to 880 Hz)",
         "seek": "seek (440 to 660 Hz)"}
print(f"\nfrom the command to the change heard, ms ({sys.argv[2]} runs each): min / median / max")
print(f"{'':24s} {'ours, click':>20s} {'mpv, input socket':>20s}")
names.update({"queued": "queued in the server", "device": "sink latency"})


def spread(player, what):
    ms = sorted(float(r[2]) for r in rows if r[0] == player and r[1] == what and r[2] != "early")
    early = sum(1 for r in rows if r[0] == player and r[1] == what and r[2] == "early")
    text = f"{ms[0]:.0f} / {statistics.median(ms):.0f} / {ms[-1]:.0f}" if ms else "-"
    return text + (f" ({early} early)" if early else "")


for what, label in names.items():
    print(f"{label:24s} {spread('ours', what):>20s} {spread('mpv', what):>20s}")
print("queued: what the server held of the player's stream 1.5 s into play, which a command drops to act at once;")
print("early: the sound had stopped before the command (not timed; the recording is kept in e2e-logs/)")
print("sink latency: the null sink's configured latency; the monitor hands samples on as the sink renders them, so")
print("a sound card's own buffer (about that much) comes on top of each figure, for either player")
PY
