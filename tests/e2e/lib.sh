# Shared helpers for the e2e tests: the servers a test needs, started by the test itself and stopped by
# their process ids (never by name). Source this file; every wait is bounded.
#   start_pulse            a pulse server (PipeWire's or PulseAudio, as the machine has; see e2e_sound_server) with
#                          one null sink "null" in a runtime folder of its own; sets PULSE_PID (the pulse server's)
#   restart_pulse          the same server again, after a test ended it
#   stop_pulse
#   start_xvfb             an X server on a free display; sets XVFB_PID and exports DISPLAY
#   stop_xvfb
#   record_start FILE      records the null sink's monitor into FILE (raw s16le, 44100 Hz, stereo); sets RECORD_PID
#   record_stop
#   record_until_quiet SECS  ends the recording once its last half second is silent, at most SECS from now: all the
#                          sound handed to the server has arrived; false when it still sounds after SECS
#   e2e_begin NAME BUILD_DIR [SERVER...]
#                          the frame every test starts with: sets build, work (a temporary folder), py (the
#                          system's Python, which has pyatspi) and program_pid, gives the test a session of its own
#                          (e2e_isolate), starts the SERVERs named (pulse, xvfb, atspi, session-bus), and ends the
#                          program and every server at exit
#   e2e_isolate            HOME, the XDG folders and the runtime folder inside work; no bus of the caller's is
#                          reachable, so tests run side by side share no bus name, socket or file
#   start_program EXE LOG [ARG...]
#                          the program under the X server and on the null sink, readable over the accessibility
#                          bus when one runs; its output is appended to LOG; sets program_pid
#   expect_texts LINE...   the track list's entries become exactly these (read over the accessibility bus, 10 s)
#   quit_player            ends the player by MPRIS Quit and waits for it to end
#   side_by_side FUNC...   runs each function in a subframe of its own (below), all at once; prints each one's
#                          output behind its name and ends the test with status 1 when any of them failed
#   e2e_subframe NAME      inside a ( subshell ) of a test: a frame of its own (work/NAME, its own servers and
#                          logs), ended with the subshell, so one test can run two programs side by side
#   fail MESSAGE           prints the message and the program's output, keeps the output, the recordings and
#                          the files named in E2E_KEEP in BUILD_DIR/e2e-logs/NAME, and ends the test
#   now_ms                 CLOCK_MONOTONIC in milliseconds, the clock of the program's stall log
#   report_ui_answers FROM_MS WHAT   prints the UI thread's longest lateness since FROM_MS and the longest time it
#                          ran in one; sets UI_OWN_MS and UI_CPU_MS
#   expect_ui_answers LIMIT_MS FROM_MS WHAT
#                          the window kept answering from FROM_MS until now: its UI thread was never LIMIT_MS or
#                          more late by the program's own stall log (start it with QUORVANE_UI_STALL_LOG=$UI_STALLS)
#   expect_ui_not_busy LIMIT_MS FROM_MS WHAT
#                          from FROM_MS until now, the UI thread never ran LIMIT_MS or more without answering; time it
#                          slept on a reply from the X server or a bus peer (on a loaded machine they wait for a CPU
#                          too) does not count
# Each stop function does nothing when its server is not running.

# Leaks in the system's libraries that a sanitized build would otherwise report at exit.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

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

# The sound server is the kind the machine has: PipeWire (its pulse server, with WirePlumber) when pipewire-pulse
# is installed, PulseAudio otherwise; QUORVANE_E2E_SOUND_SERVER=pipewire or =pulseaudio chooses one. Either runs
# in a runtime folder of the test's own, with a configuration of its own and no device of the machine. A test
# on a machine with no such server is skipped (exit 77) and says why.
e2e_sound_server() {
    local kind=${QUORVANE_E2E_SOUND_SERVER:-}
    if [ -z "$kind" ]; then
        if command -v pipewire-pulse >/dev/null && command -v wireplumber >/dev/null; then
            kind=pipewire
        else
            kind=pulseaudio
        fi
    fi
    case $kind in
    pipewire) command -v pipewire >/dev/null && command -v pipewire-pulse >/dev/null &&
        command -v wireplumber >/dev/null || e2e_skip "no PipeWire sound server (pipewire, pipewire-pulse, wireplumber)" ;;
    pulseaudio) command -v pulseaudio >/dev/null || e2e_skip "no PulseAudio sound server (pulseaudio)" ;;
    *)
        echo "QUORVANE_E2E_SOUND_SERVER is '$kind': pipewire or pulseaudio" >&2
        return 1
        ;;
    esac
    command -v pactl >/dev/null && command -v parec >/dev/null || e2e_skip "no pactl and parec (pulseaudio-utils)"
    echo "$kind"
}

# Ends the test as skipped (CTest's SKIP_RETURN_CODE), with the reason.
e2e_skip() {
    echo "SKIP: $*" >&2
    exit 77
}

start_pulse() {
    E2E_SOUND_SERVER=$(e2e_sound_server) || exit $?
    E2E_PULSE_RUNTIME=$(mktemp -d)
    chmod 700 "$E2E_PULSE_RUNTIME"
    export XDG_RUNTIME_DIR=$E2E_PULSE_RUNTIME
    if [ "$E2E_SOUND_SERVER" = pipewire ]; then
        e2e_start_pipewire || return 1
    fi
    run_pulse
    export PULSE_SINK=null
}

# Starts the pulse server again in the runtime folder of start_pulse, after a test ended it; sets PULSE_PID.
# Under PipeWire the graph and its null sink stay: only pipewire-pulse, the server the program talks to, went.
restart_pulse() {
    rm -f "$E2E_PULSE_RUNTIME/pulse/pid"
    run_pulse
}

run_pulse() {
    if [ "$E2E_SOUND_SERVER" = pipewire ]; then
        env "${E2E_PIPEWIRE_ENV[@]}" pipewire-pulse >"$E2E_PULSE_RUNTIME/pulse.log" 2>&1 &
        PULSE_PID=$!
    else
        # norewinds=1: without it the start of each stream is lost from the monitor's recording.
        pulseaudio -D --system=false -n --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
            --load="module-null-sink sink_name=null rate=44100 channels=2 norewinds=1" \
            --load=module-native-protocol-unix >"$E2E_PULSE_RUNTIME/pulse.log" 2>&1 || {
            cat "$E2E_PULSE_RUNTIME/pulse.log" >&2
            return 1
        }
    fi
    # Ready once it answers with the null sink as its default (under PipeWire, WirePlumber has seen it).
    for _ in $(seq 100); do
        [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && pactl info 2>/dev/null | grep -qx 'Default Sink: null' && break
        sleep 0.1
    done
    [ "$E2E_SOUND_SERVER" = pipewire ] || PULSE_PID=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null) || true
    [ -n "$PULSE_PID" ] && pactl info 2>/dev/null | grep -qx 'Default Sink: null' || {
        echo "the $E2E_SOUND_SERVER server did not start" >&2
        cat "$E2E_PULSE_RUNTIME"/*.log >&2
        return 1
    }
}

# The environment of the PipeWire programs (for env): the test's runtime folder, with a configuration and state of
# their own there, away from any session bus and display, so nothing of the user's PipeWire, WirePlumber or
# desktop is read or changed. Sets E2E_PIPEWIRE_ENV.
e2e_pipewire_env() {
    local rt=$E2E_PULSE_RUNTIME
    E2E_PIPEWIRE_ENV=(-u PIPEWIRE_REMOTE -u PULSE_SERVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$rt"
        PIPEWIRE_RUNTIME_DIR="$rt" XDG_CONFIG_HOME="$rt/config" XDG_STATE_HOME="$rt/state" XDG_DATA_HOME="$rt/data"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$rt/no-bus")
}

# PipeWire's graph with one null sink "null" (44100 Hz, stereo, the graph's only rate) and WirePlumber without
# its device, camera and Bluetooth monitors, so the machine's sound cards stay the user's. Their process ids
# are kept in the runtime folder, which stop_pulse reads.
e2e_start_pipewire() {
    local rt=$E2E_PULSE_RUNTIME
    mkdir -p "$rt/config/wireplumber/main.lua.d" "$rt/config/wireplumber/bluetooth.lua.d" "$rt/state" "$rt/data"
    cat >"$rt/pipewire.conf" <<'CONF'
context.properties = {
    link.max-buffers = 16
    core.daemon = true
    core.name = pipewire-0
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
    default.clock.min-quantum = 16
    vm.overrides = { default.clock.min-quantum = 1024 }
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-rt args = { nice.level = -11 } flags = [ ifexists nofail ] }
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-profiler }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = spa-node-factory
      args = { factory.name = support.node.driver node.name = Dummy-Driver node.group = pipewire.dummy
               priority.driver = 20000 } }
    { factory = spa-node-factory
      args = { factory.name = support.node.driver node.name = Freewheel-Driver priority.driver = 19000
               node.group = pipewire.freewheel node.freewheel = true } }
    { factory = adapter
      args = { factory.name = support.null-audio-sink node.name = "null" node.description = "null"
               media.class = Audio/Sink audio.position = [ FL FR ] audio.rate = 44100
               monitor.channel-volumes = true object.linger = true } }
]
CONF
    printf '%s\n' 'alsa_monitor.enabled = false' 'v4l2_monitor.enabled = false' 'libcamera_monitor.enabled = false' \
        'default_access.properties["enable-flatpak-portal"] = false' \
        >"$rt/config/wireplumber/main.lua.d/60-e2e-private.lua"
    echo 'bluez_monitor.enabled = false' >"$rt/config/wireplumber/bluetooth.lua.d/60-e2e-private.lua"
    e2e_pipewire_env
    env "${E2E_PIPEWIRE_ENV[@]}" pipewire -c "$rt/pipewire.conf" >"$rt/pipewire.log" 2>&1 &
    echo $! >"$rt/pipewire.pid"
    for _ in $(seq 100); do
        [ -S "$rt/pipewire-0" ] && break
        sleep 0.05
    done
    [ -S "$rt/pipewire-0" ] || {
        echo "PipeWire did not start" >&2
        cat "$rt/pipewire.log" >&2
        return 1
    }
    env "${E2E_PIPEWIRE_ENV[@]}" wireplumber >"$rt/wireplumber.log" 2>&1 &
    echo $! >"$rt/wireplumber.pid"
}

stop_pulse() {
    local pidfile
    # A server a test stopped (SIGSTOP) must run again to act on the TERM.
    [ -n "${PULSE_PID:-}" ] && kill -CONT "$PULSE_PID" 2>/dev/null
    e2e_end_pid "${PULSE_PID:-}"
    PULSE_PID=
    if [ -n "${E2E_PULSE_RUNTIME:-}" ]; then
        for pidfile in "$E2E_PULSE_RUNTIME/wireplumber.pid" "$E2E_PULSE_RUNTIME/pipewire.pid"; do
            [ -s "$pidfile" ] && e2e_end_pid "$(cat "$pidfile")"
        done
        rm -rf "$E2E_PULSE_RUNTIME"
    fi
    E2E_PULSE_RUNTIME=
}

start_xvfb() {
    local displayfile
    displayfile=$(mktemp)
    # -noreset: by default the server resets whenever its last client goes (the readiness probe below, the
    # accessibility launcher), and a program connecting during the reset finds no display.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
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
    # The display is named before every client can connect; a program started at once may find no server.
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb on $DISPLAY does not answer" >&2
    return 1
}

stop_xvfb() {
    e2e_end_pid "${XVFB_PID:-}"
    XVFB_PID=
}

record_start() {
    local file=${1:?record_start FILE}
    RECORD_FILE=$file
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

record_until_quiet() {
    local seconds=${1:?record_until_quiet SECS} status=0
    /usr/bin/python3 "$E2E_HERE/wait_quiet.py" "$RECORD_FILE" "$seconds" || status=$?
    record_stop
    return "$status"
}

# A D-Bus daemon of the test's own; sets E2E_BUS_ADDRESS and E2E_BUS_PID.
e2e_new_bus() {
    read -r E2E_BUS_ADDRESS E2E_BUS_PID < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
        paste -s -d ' ')
    [ -n "${E2E_BUS_PID:-}" ] || {
        echo "a bus did not start" >&2
        return 1
    }
}

# A session bus with the accessibility bus on it, so a test can read and drive windows as a screen reader
# does (run the program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; read it with /usr/bin/python3 and pyatspi).
# Exports DBUS_SESSION_BUS_ADDRESS; sets ATSPI_BUS_PID and ATSPI_LAUNCHER_PID. stop_atspi ends both.
start_atspi() {
    e2e_new_bus || return 1
    ATSPI_BUS_PID=$E2E_BUS_PID
    export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    ATSPI_LAUNCHER_PID=$!
}

stop_atspi() {
    e2e_end_pid "${ATSPI_LAUNCHER_PID:-}"
    e2e_end_pid "${ATSPI_BUS_PID:-}"
    ATSPI_LAUNCHER_PID=
    ATSPI_BUS_PID=
}

# A session bus of the test's own, without the accessibility bus. Exports DBUS_SESSION_BUS_ADDRESS; sets
# SESSION_BUS_PID. stop_session_bus ends it.
start_session_bus() {
    e2e_new_bus || return 1
    SESSION_BUS_PID=$E2E_BUS_PID
    export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS
}

stop_session_bus() {
    e2e_end_pid "${SESSION_BUS_PID:-}"
    SESSION_BUS_PID=
}

# The running player's MPRIS object on the session bus, through dbus-send (Debian's dbus package).
#   mpris_call METHOD [ARG...]        a Player method, or INTERFACE.METHOD; ARGs in dbus-send's form (string:/a.mp3)
#   mpris_get PROPERTY [INTERFACE]    prints the property's value as dbus-send shows it (Player by default)
#   mpris_wait PROPERTY PATTERN SECS  waits until the printed value matches the grep -E PATTERN
#   mpris_wait_for_player SECS        waits until a player holds the bus name
#   mpris_watch FILE                  from now on, the PlaybackStatus values the player announces go into FILE, one a
#                                     line (an event to wait on where a fixed sleep would guess); sets MPRIS_WATCH_PID,
#                                     ended with the test or the next watch
#   mpris_wait_announced FILE SECS STATUS...
#                                     waits until FILE holds the STATUSes in this order (other values between them)
MPRIS_NAME=org.mpris.MediaPlayer2.quorvane
MPRIS_PATH=/org/mpris/MediaPlayer2

mpris_call() {
    local method=$1
    shift
    case $method in *.*) ;; *) method=org.mpris.MediaPlayer2.Player.$method ;; esac
    dbus-send --session --print-reply --reply-timeout=5000 --dest="$MPRIS_NAME" "$MPRIS_PATH" "$method" "$@" \
        >/dev/null
}

mpris_get() {
    dbus-send --session --print-reply --reply-timeout=5000 --dest="$MPRIS_NAME" "$MPRIS_PATH" \
        org.freedesktop.DBus.Properties.Get "string:${2:-org.mpris.MediaPlayer2.Player}" "string:$1" |
        tail -n +2
}

mpris_wait() {
    local property=$1 pattern=$2 seconds=$3 value=
    for _ in $(seq $((seconds * 10))); do
        value=$(mpris_get "$property" 2>/dev/null) || true
        grep -Eq -- "$pattern" <<<"$value" && return 0
        sleep 0.1
    done
    echo "$property did not match $pattern within $seconds s; last seen: $value" >&2
    return 1
}

mpris_wait_for_player() {
    local seconds=$1
    for _ in $(seq $((seconds * 10))); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$MPRIS_NAME" 2>/dev/null | grep -q 'boolean true' && return 0
        sleep 0.1
    done
    echo "no player took $MPRIS_NAME within $seconds s" >&2
    return 1
}

mpris_watch() {
    local file=${1:?mpris_watch FILE}
    e2e_end_pid "${MPRIS_WATCH_PID:-}"
    : >"$file"
    # The monitor is connected once it prints the bus's NameAcquired signal to itself. Its pid is the one to end;
    # the filter (a shell loop: awk may wait for a whole block of input) then ends with its input.
    dbus-monitor --session "type='signal',path='$MPRIS_PATH',interface='org.freedesktop.DBus.Properties'" > >(
        local line status='' value
        while IFS= read -r line; do
            case $line in
            signal*) [ -s "$file.up" ] || echo up >"$file.up" ;;
            *'string "PlaybackStatus"'*) status=1 ;;
            *variant*)
                [ -n "$status" ] || continue
                value=${line#*string \"}
                echo "${value%\"}" >>"$file"
                status=
                ;;
            esac
        done
    ) 2>&1 &
    MPRIS_WATCH_PID=$!
    for _ in $(seq 100); do
        [ -s "$file.up" ] && return 0
        sleep 0.05
    done
    echo "dbus-monitor did not start" >&2
    return 1
}

mpris_wait_announced() {
    local file=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        awk -v want="$*" 'BEGIN { n = split(want, w, " "); i = 1 } i <= n && $0 == w[i] { i++ }
            END { exit !(i > n) }' "$file" && return 0
        sleep 0.1
    done
    echo "the player announced $(paste -s -d ' ' "$file"), not $* in this order, within $seconds s" >&2
    return 1
}

# A program folder holding the built program, its settings (Normal play mode, "Stop Playing", speed 100 %,
# no length reads) and a last list of the given entries, which start-up loads.
#   make_program_folder DIR BUILD_DIR ENTRY...
make_program_folder() {
    local dir=$1 build=$2
    shift 2
    mkdir -p "$dir"
    cp "$build/quorvane" "$dir/"
    printf '%s\r\n' "" 0 0 00 00 00 01 " 1 " " 9.75 " " 100 " False >"$dir/settings.ini"
    printf '%s\r\n' Quorvane "$@" >"$dir/lastm3l.dat"
}

# A system bus of the test's own with a stand-in for logind on it (fake_logind.py): PowerOff answers as MODE says
# (accept or refuse) and each call is appended to LOG. Exports DBUS_SYSTEM_BUS_ADDRESS, so the program under test
# asks this logind; sets SYSTEM_BUS_PID and FAKE_LOGIND_PID. stop_fake_logind ends both.
#   start_fake_logind MODE LOG
start_fake_logind() {
    local mode=${1:?start_fake_logind MODE LOG} log=${2:?start_fake_logind MODE LOG} ready
    e2e_new_bus || return 1
    SYSTEM_BUS_PID=$E2E_BUS_PID
    export DBUS_SYSTEM_BUS_ADDRESS=$E2E_BUS_ADDRESS
    ready=$(mktemp)
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/fake_logind.py" "$mode" "$log" >"$ready" &
    FAKE_LOGIND_PID=$!
    for _ in $(seq 100); do
        grep -q '^ready$' "$ready" && break
        sleep 0.1
    done
    grep -q '^ready$' "$ready" || {
        echo "the fake logind did not come up" >&2
        rm -f "$ready"
        return 1
    }
    rm -f "$ready"
}

stop_fake_logind() {
    e2e_end_pid "${FAKE_LOGIND_PID:-}"
    e2e_end_pid "${SYSTEM_BUS_PID:-}"
    FAKE_LOGIND_PID=
    SYSTEM_BUS_PID=
}

# Waits up to SECS for process PID to end; true when it did. Its exit status is left in WAITED_STATUS.
#   wait_for_end PID SECS
wait_for_end() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 50))); do
        # The state is the field after the parenthesised command name in /proc/PID/stat (Z: a zombie).
        if ! kill -0 "$pid" 2>/dev/null || [ "$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1)" = Z ]; then
            WAITED_STATUS=0
            wait "$pid" 2>/dev/null || WAITED_STATUS=$?
            return 0
        fi
        sleep 0.02
    done
    return 1
}

e2e_begin() {
    E2E_NAME=${1:?e2e_begin NAME BUILD_DIR}
    E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    [ -n "${2:-}" ] || {
        echo "usage: $E2E_NAME.sh BUILD_DIR" >&2
        exit 2
    }
    build=$(cd "$2" && pwd)
    work=$(mktemp -d)
    UI_STALLS=$work/ui-stalls.log
    # pyatspi comes from Debian, so the system's interpreter, whatever python3 is first on the PATH.
    py=/usr/bin/python3
    program_pid=
    E2E_KEEP=()
    trap e2e_cleanup EXIT
    e2e_isolate
    shift 2
    e2e_start_servers "$@"
}

e2e_isolate() {
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
        XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    # Without an address a client looks for the caller's bus in the runtime folder or launches one for the display;
    # an address where no bus listens finds none. The buses a test starts replace these; the machine's system bus
    # (a real logind) is never asked.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/no-session-bus
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/no-system-bus
    unset DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE AT_SPI_BUS_ADDRESS PULSE_SERVER PULSE_SINK DISPLAY WAYLAND_DISPLAY
}

e2e_start_servers() {
    local server
    for server in "$@"; do
        case $server in
        pulse) start_pulse ;;
        xvfb) start_xvfb ;;
        atspi) start_atspi ;;
        session-bus) start_session_bus ;;
        *)
            echo "no such server: $server" >&2
            exit 2
            ;;
        esac || fail "$server did not start"
    done
}

e2e_subframe() {
    local name=${1:?e2e_subframe NAME}
    E2E_NAME=$E2E_NAME/$name
    work=$work/$name
    UI_STALLS=$work/ui-stalls.log
    mkdir -p "$work"
    # The servers and the program are the subshell's own; none was started before it, so none is inherited.
    program_pid='' PULSE_PID='' E2E_PULSE_RUNTIME='' XVFB_PID='' RECORD_PID='' ATSPI_BUS_PID=''
    ATSPI_LAUNCHER_PID='' SESSION_BUS_PID='' SYSTEM_BUS_PID='' FAKE_LOGIND_PID='' MPRIS_WATCH_PID=''
    E2E_KEEP=()
    trap e2e_cleanup EXIT
    e2e_isolate
}

expect_texts() {
    local want seen
    want=$(printf '%s\n' "$@")
    for _ in $(seq 50); do
        seen=$("$py" "$E2E_HERE/atspi_window.py" texts 2>/dev/null) || true
        [ "$seen" = "$want" ] && return 0
        sleep 0.2
    done
    fail "the list is $(tr '\n' '|' <<<"$seen"), not $(tr '\n' '|' <<<"$want")"
}

quit_player() {
    mpris_call org.mpris.MediaPlayer2.Quit || fail "Quit was not answered"
    wait_for_end "$program_pid" 20 || fail "the player did not end after Quit"
    program_pid=
}

side_by_side() {
    local name pids=() status=0 i=0
    for name in "$@"; do
        (
            e2e_subframe "$name"
            "$name"
        ) >"$work/$name.out" 2>&1 &
        pids+=($!)
    done
    for name in "$@"; do
        wait "${pids[$i]}" || status=1
        sed "s/^/$name: /" "$work/$name.out"
        i=$((i + 1))
    done
    [ "$status" -eq 0 ] || exit 1
}

now_ms() { /usr/bin/python3 -c 'import time; print(int(time.monotonic() * 1000))'; }

# Timing a query through the accessibility bus would count the delays of two other processes on a loaded
# machine; the program writes down its own lateness, less the time the machine kept it from a CPU, as
# "END_MS WALL_MS OWN_MS CPU_MS" lines of 10 ms or more.
report_ui_answers() {
    local from=$1 what=$2 wall
    read -r UI_OWN_MS wall UI_CPU_MS < <(awk -v from="$from" -v to="$(now_ms)" 'BEGIN { own = 0; wall = 0; cpu = 0 }
        $1 >= from && $1 <= to && $3 + 0 > own { own = $3; wall = $2 }
        $1 >= from && $1 <= to && $4 + 0 > cpu { cpu = $4 } END { print own + 0, wall + 0, cpu + 0 }' \
        "$UI_STALLS" 2>/dev/null || echo "0 0 0")
    echo "$what: the UI thread was at most $UI_OWN_MS ms late to answer ($wall ms by the wall clock)," \
        "and ran at most $UI_CPU_MS ms of such a time"
}

expect_ui_answers() {
    local limit=$1
    report_ui_answers "$2" "$3"
    awk -v own="$UI_OWN_MS" -v limit="$limit" 'BEGIN { exit !(own < limit) }' ||
        fail "$3: the window did not answer for $UI_OWN_MS ms"
}

expect_ui_not_busy() {
    local limit=$1
    report_ui_answers "$2" "$3"
    awk -v cpu="$UI_CPU_MS" -v limit="$limit" 'BEGIN { exit !(cpu < limit) }' ||
        fail "$3: the UI thread was busy for $UI_CPU_MS ms without answering"
}

start_program() {
    local exe=${1:?start_program EXE LOG [ARG...]} log=${2:?start_program EXE LOG [ARG...]}
    shift 2
    local vars=(QT_QPA_PLATFORM=xcb "SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-pulseaudio}")
    [ -n "${ATSPI_BUS_PID:-}" ] && vars+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    env "${vars[@]}" "$exe" "$@" >>"$log" 2>&1 &
    program_pid=$!
}

e2e_cleanup() {
    e2e_end_pid "${program_pid:-}"
    e2e_end_pid "${MPRIS_WATCH_PID:-}"
    record_stop
    stop_atspi
    stop_session_bus
    stop_fake_logind
    stop_pulse
    stop_xvfb
    rm -rf "$work"
}

fail() {
    local log keep=$build/e2e-logs/$E2E_NAME
    echo "FAIL: $*"
    for log in "$work"/*.log; do
        [ -e "$log" ] || continue
        echo "---- $(basename "$log")"
        cat "$log"
    done
    mkdir -p "$keep" && cp "$work"/*.log "$work"/*.raw "${E2E_KEEP[@]}" "$keep/" 2>/dev/null || true
    echo "output and recordings kept in $keep"
    exit 1
}

# The player under the "Shutdown Computer" ending, against a fake logind answering MODE (accept or refuse): a
# half-second tone is played to its end, which opens the 20 s count-down, and nothing is written before it ends.
# Requests reach $work/logind.log; sets prog (the program folder) and program_pid.
#   play_into_shutdown_countdown MODE
play_into_shutdown_countdown() {
    local mode=${1:?play_into_shutdown_countdown MODE}
    e2e_start_servers pulse xvfb atspi
    start_fake_logind "$mode" "$work/logind.log" || fail "the fake logind did not start"

    prog=$work/prog
    sox -r 44100 -c 2 -n "$work/tone.wav" synth 0.5 sine 440 vol 0.5
    make_program_folder "$prog" "$build" "$work/tone.wav"
    # Line 2 of the settings is the completion action: 2, "Shutdown Computer".
    sed -i '2s/.*/2\r/' "$prog/settings.ini"
    touch -d '2000-01-01' "$prog/settings.ini" "$prog/lastm3l.dat"
    start_program "$prog/quorvane" "$work/quorvane.log"

    # The track plays to its end; the shutdown ending clears the marks and opens the count-down.
    /usr/bin/python3 "$E2E_HERE/atspi_window.py" press-and-watch Transport/Play 30 "playing" "" ||
        fail "the track did not play to its end"
    [ "$prog/lastm3l.dat" -nt "$work/tone.wav" ] && fail "the last list was written before the count-down ended"
    return 0
}

# The player playing a 60 s tone ($work/music/long.wav), its settings and last list dated 2000 so that a
# closing write shows; the servers are started here. Sets prog (the program folder) and program_pid.
play_long_tone() {
    e2e_start_servers pulse xvfb atspi

    prog=$work/prog
    mkdir -p "$work/music"
    sox -r 44100 -c 2 -n "$work/music/long.wav" synth 60 sine 440 vol 0.5
    make_program_folder "$prog" "$build" "$work/music/long.wav"
    touch -d '2000-01-01' "$prog/settings.ini" "$prog/lastm3l.dat"
    start_program "$prog/quorvane" "$work/quorvane.log"

    /usr/bin/python3 "$E2E_HERE/atspi_window.py" press Transport/Play 30 || fail "no Play button"
    /usr/bin/python3 "$E2E_HERE/atspi_window.py" wait-playing 10 >/dev/null || fail "the track did not start"
}
