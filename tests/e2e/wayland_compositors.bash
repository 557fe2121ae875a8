# Headless Wayland compositors for the e2e tests, each in a runtime folder of its own under $work, stopped by
# its process id. Source after lib.sh, inside a test's frame; end_compositor is for the test's EXIT trap.
#   start_weston           weston's headless back end (no xdg-activation); exports WAYLAND_DISPLAY and
#                          XDG_RUNTIME_DIR, sets COMPOSITOR_PID
#   start_sway             sway's headless back end, which offers xdg-activation; as root it runs as nobody, since
#                          it refuses to run as root; the same exports
#   end_compositor
#   wayland_wait_for LOG PATTERN SECS   waits until the program's WAYLAND_DEBUG output in LOG matches PATTERN

# The Qt platform plugin that makes a native Wayland window (Debian's qt6-wayland).
qt_wayland_plugin() {
    local plugin
    for plugin in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do
        [ -e "$plugin" ] && return 0
    done
    return 1
}

# wayland_socket_wait FOLDER NAME: the compositor's socket appears within 10 s.
wayland_socket_wait() {
    for _ in $(seq 100); do
        [ -S "$1/$2" ] && return 0
        kill -0 "$COMPOSITOR_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "no Wayland socket $1/$2" >&2
    return 1
}

start_weston() {
    local runtime=$work/weston-runtime
    mkdir -p "$runtime" && chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-e2e --idle-time=0 \
        --width=1920 --height=1080 >"$work/weston.log" 2>&1 &
    COMPOSITOR_PID=$!
    wayland_socket_wait "$runtime" wayland-e2e || return 1
    export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-e2e
}

start_sway() {
    local runtime=$work/sway-runtime as=()
    mkdir -p "$runtime" && chmod 700 "$runtime"
    printf 'output HEADLESS-1 resolution 1920x1080\n' >"$work/sway.conf"
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$runtime"
        chmod 755 "$work"
        chmod 644 "$work/sway.conf"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${as[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    COMPOSITOR_PID=$!
    # sway names its socket wayland-N itself.
    for _ in $(seq 100); do
        WAYLAND_DISPLAY=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
        [ -n "$WAYLAND_DISPLAY" ] && break
        kill -0 "$COMPOSITOR_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$WAYLAND_DISPLAY" ] || {
        echo "sway made no Wayland socket" >&2
        return 1
    }
    export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY
}

end_compositor() {
    e2e_end_pid "${COMPOSITOR_PID:-}"
    COMPOSITOR_PID=
}

wayland_wait_for() {
    local log=$1 pattern=$2 seconds=$3
    for _ in $(seq $((seconds * 10))); do
        grep -Eq -- "$pattern" "$log" 2>/dev/null && return 0
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

# start_wayland_program EXE LOG: the program as a Wayland client of the compositor, no X server reachable, its
# Wayland requests and events (WAYLAND_DEBUG) and its output in LOG, on the silent sound output; sets program_pid.
start_wayland_program() {
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client SDL_AUDIODRIVER=dummy QUORVANE_SOUND_OUTPUT=sdl \
        "$1" >>"$2" 2>&1 &
    program_pid=$!
}
