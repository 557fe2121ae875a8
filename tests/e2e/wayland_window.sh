#!/usr/bin/env bash
# On a Wayland session the window is the compositor's own client, not an X window through Xwayland: under
# weston's headless back end, with no X server to reach, the program shows its splash and then its main window
# as xdg-shell toplevels. A later start, given an activation token as a launcher gives one, hands over to it and
# ends with status 0, the running player still there (weston has no xdg-activation: the raise asks for nothing).
# Usage: wayland_window.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=wayland_compositors.bash
source "$here/wayland_compositors.bash"
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
qt_wayland_plugin || { echo "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"; exit 77; }
e2e_begin wayland_window "${1:-}" session-bus
trap 'e2e_end_pid "${program_pid:-}"; end_compositor; e2e_cleanup' EXIT
start_weston || fail "weston did not start"

prog=$work/prog
mkdir -p "$prog"
cp "$build/quorvane" "$prog/"
log=$work/first.log
start_wayland_program "$prog/quorvane" "$log"
wayland_wait_for "$log" 'xdg_toplevel@[0-9]+\.set_title\("About Quorvane"\)' 60 || fail "no splash on the compositor"
wayland_wait_for "$log" 'xdg_toplevel@[0-9]+\.set_title\("Quorvane"\)' 60 || fail "no main window on the compositor"
# Mapped: the compositor configured the toplevel and the program drew into it.
wayland_wait_for "$log" 'xdg_surface@[0-9]+\.ack_configure' 30 || fail "the window was never configured"
wayland_wait_for "$log" 'wl_surface@[0-9]+\.attach' 30 || fail "nothing was drawn into the window"
mpris_wait_for_player 30 || fail "the first start did not take the player's name"

status=0
(cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=wayland XDG_ACTIVATION_TOKEN=launcher-token-1 SDL_AUDIODRIVER=dummy \
    QUORVANE_SOUND_OUTPUT=sdl timeout 20 "$prog/quorvane" >>"$work/second.log" 2>&1) || status=$?
[ "$status" = 0 ] || fail "the later start ended with status $status"
kill -0 "$program_pid" || fail "the running player has ended"
echo "PASS"
