# Shared helpers for the e2e tests: the servers a test needs, started by the test itself and stopped by
# their process ids (never by name). Source this file; every wait is bounded.
#   start_pulse            PulseAudio with one null sink "null" in a runtime folder of its own; sets PULSE_PID
#   stop_pulse
#   start_xvfb             an X server on a free display; sets XVFB_PID and exports DISPLAY
#   stop_xvfb
#   record_start FILE      records the null sink's monitor into FILE (raw s16le, 44100 Hz, stereo); sets RECORD_PID
#   record_stop
# A test calls the stop functions from its EXIT trap; each one does nothing when its server is not running.

# Ends a process by its id: TERM, then KILL after 5 s.
e2e_end_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}

start_pulse() {
    E2E_PULSE_RUNTIME=$(mktemp -d)
    chmod 700 "$E2E_PULSE_RUNTIME"
    export XDG_RUNTIME_DIR=$E2E_PULSE_RUNTIME
    # norewinds=1: without it the start of each stream is lost from the monitor's recording.
    pulseaudio -D --system=false -n --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
        --load="module-null-sink sink_name=null rate=44100 channels=2 norewinds=1" \
        --load=module-native-protocol-unix >"$E2E_PULSE_RUNTIME/pulse.log" 2>&1 || {
        cat "$E2E_PULSE_RUNTIME/pulse.log" >&2
        return 1
    }
    for _ in $(seq 100); do
        [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    PULSE_PID=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null) || true
    [ -n "$PULSE_PID" ] && pactl info >/dev/null 2>&1 || {
        echo "PulseAudio did not start" >&2
        return 1
    }
    export PULSE_SINK=null
}

stop_pulse() {
    e2e_end_pid "${PULSE_PID:-}"
    PULSE_PID=
    [ -n "${E2E_PULSE_RUNTIME:-}" ] && rm -rf "$E2E_PULSE_RUNTIME"
    E2E_PULSE_RUNTIME=
}

start_xvfb() {
    local displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$displayfile" ] && break
        sleep 0.1
    done
    [ -s "$displayfile" ] || {
        echo "Xvfb did not start" >&2
        rm -f "$displayfile"
        return 1
    }
    export DISPLAY=:$(head -n1 "$displayfile")
    rm -f "$displayfile"
}

stop_xvfb() {
    e2e_end_pid "${XVFB_PID:-}"
    XVFB_PID=
}

record_start() {
    local file=${1:?record_start FILE}
    parec --device=null.monitor --latency-msec=50 --format=s16le --rate=44100 --channels=2 --raw >"$file" &
    RECORD_PID=$!
    # The stream is up once the first bytes of silence arrive.
    for _ in $(seq 50); do
        [ -s "$file" ] && return 0
        sleep 0.1
    done
    echo "parec did not start recording" >&2
    return 1
}

record_stop() {
    e2e_end_pid "${RECORD_PID:-}"
    RECORD_PID=
}

# A session bus with the accessibility bus on it, so a test can read and drive windows as a screen reader
# does (run the program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; read it with /usr/bin/python3 and pyatspi).
# Exports DBUS_SESSION_BUS_ADDRESS; sets ATSPI_BUS_PID and ATSPI_LAUNCHER_PID. stop_atspi ends both.
start_atspi() {
    local address pid
    read -r address pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
    [ -n "$pid" ] || {
        echo "the session bus did not start" >&2
        return 1
    }
    ATSPI_BUS_PID=$pid
    export DBUS_SESSION_BUS_ADDRESS=$address
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    ATSPI_LAUNCHER_PID=$!
}

stop_atspi() {
    e2e_end_pid "${ATSPI_LAUNCHER_PID:-}"
    e2e_end_pid "${ATSPI_BUS_PID:-}"
    ATSPI_LAUNCHER_PID=
    ATSPI_BUS_PID=
}
