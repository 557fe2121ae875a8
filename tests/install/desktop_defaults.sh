#!/usr/bin/env bash
# scripts/install-user into a fresh home whose data folder comes first on the search path, as ~/.local/share
# does: the desktop's default application for MP3, WAV, .m3u and .m3l files is the player, and for folders it
# is not (a folder opened from a file manager or xdg-open must never reach a music player).
# Usage: desktop_defaults.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: desktop_defaults.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "desktop defaults: $*" >&2; exit 1; }

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg
unset XDG_CURRENT_DESKTOP XDG_MENU_PREFIX
"$root/scripts/install-user" --build "$build" "$home/.local" >/dev/null
[ -x "$home/.local/bin/quorvane" ] || fail "the program was not installed"

default_for() { xdg-mime query default "$1" 2>/dev/null || true; }
for type in audio/mpeg audio/x-wav audio/x-mpegurl audio/x-quorvane-m3l; do
  [ "$(default_for "$type")" = quorvane.desktop ] || fail "the default for $type is '$(default_for "$type")'"
done
folder_default=$(default_for inode/directory)
[ "$folder_default" != quorvane.desktop ] || fail "installing made the player the default for folders"
echo "desktop defaults: the player for its files (folders: '${folder_default:-none}')"
