#!/usr/bin/env bash
# A later start raises the running window on Wayland as on X11: the activation token its launcher gave it
# (XDG_ACTIVATION_TOKEN) travels with the hand-over, and the running window presents that token to the
# compositor's xdg-activation, which is what lets a window take the focus there. Under sway's headless back end,
# the one compositor here that offers xdg-activation.
# Usage: wayland_raise_token.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=wayland_compositors.bash
source "$here/wayland_compositors.bash"
command -v sway >/dev/null || { echo "SKIP: sway (a compositor with xdg-activation) is not installed"; exit 77; }
qt_wayland_plugin || { echo "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"; exit 77; }
e2e_begin wayland_raise_token "${1:-}" session-bus
trap 'e2e_end_pid "${program_pid:-}"; end_compositor; e2e_cleanup' EXIT
start_sway || fail "sway did not start"

prog=$work/prog
mkdir -p "$prog"
cp "$build/quorvane" "$prog/"
log=$work/first.log
start_wayland_program "$prog/quorvane" "$log"
wayland_wait_for "$log" 'wl_registry@[0-9]+\.bind\([0-9]+, "xdg_activation_v1"' 60 ||
    fail "the program did not bind the compositor's xdg-activation"
wayland_wait_for "$log" 'xdg_toplevel@[0-9]+\.set_title\("Quorvane"\)' 60 || fail "no main window on the compositor"
mpris_wait_for_player 30 || fail "the first start did not take the player's name"
# Only what the later start brings counts.
grep -Eq 'xdg_activation_v1@[0-9]+\.activate\("launcher-token-7"' "$log" && fail "the token was presented before it was given"

token=launcher-token-7
status=0
(cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=wayland XDG_ACTIVATION_TOKEN=$token SDL_AUDIODRIVER=dummy \
    QUORVANE_SOUND_OUTPUT=sdl timeout 20 "$prog/quorvane" >>"$work/second.log" 2>&1) || status=$?
[ "$status" = 0 ] || fail "the later start ended with status $status"
wayland_wait_for "$log" "xdg_activation_v1@[0-9]+\\.activate\\(\"$token\", wl_surface@[0-9]+\\)" 15 ||
    fail "the running window did not present the later start's token to the compositor"
kill -0 "$program_pid" || fail "the running player has ended"
echo "PASS"
