#!/usr/bin/env bash
# The install step of each command the README gives (scripts/run, scripts/install-user, scripts/test), as apt's
# dry run against the package states of fresh Debian 12 machines built from apt's own lists: a GNOME desktop
# (gnome-core, whose sound is pipewire-audio), a PulseAudio desktop and a bare base system. Nothing is removed,
# and the tests' sound server is the one the machine has: PulseAudio is never put beside pipewire-audio, nor
# PipeWire's pulse server beside PulseAudio.
# Usage: no_removals.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "no removals: $*" >&2; exit 1; }
unset QUORVANE_E2E_SOUND_SERVER

candidates=$(apt-cache policy gnome-core pipewire-audio 2>/dev/null | grep -c 'Candidate: [0-9]' || true)
[ "$candidates" = 2 ] || {
  echo "SKIP: apt's package lists do not hold gnome-core and pipewire-audio (run apt-get update)" >&2
  exit 77
}

# The base system: the packages of priority required and important.
base=$(apt-cache dumpavail | awk '/^Package:/ { p = $2 } /^Priority: (required|important)$/ { print p }' | sort -u)

# make_state NAME PACKAGE...: a dpkg state in $work/NAME holding the base system, the packages given and all they
# depend on, as apt resolves them from nothing.
make_state() {
  local dir=$work/$1
  shift
  mkdir -p "$dir/updates" "$dir/info"
  : >"$dir/status"
  # shellcheck disable=SC2086 # $base is a list of names
  apt-get -s -o Dir::State::status="$dir/status" install --no-install-recommends $base "$@" >"$dir/resolve.out" ||
    fail "apt cannot resolve the $(basename "$dir") machine: $(tail -n 3 "$dir/resolve.out")"
  sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' "$dir/resolve.out" >"$dir/versions"
  xargs apt-cache show <"$dir/versions" | awk '
    /^$/ { if (n) print ""; n = 0; keep = 0; next }
    /^[ \t]/ { if (keep) print; next }
    {
      field = substr($0, 1, index($0, ":") - 1)
      keep = field ~ /^(Package|Essential|Priority|Section|Installed-Size|Maintainer|Architecture|Multi-Arch|Source|Version|Replaces|Provides|Depends|Pre-Depends|Recommends|Suggests|Breaks|Conflicts|Enhances)$/
      if (keep) { print; n++ }
      if (field == "Package") print "Status: install ok installed"
    }' >"$dir/status"
  [ "$(grep -c '^Package:' "$dir/status")" -eq "$(wc -l <"$dir/versions")" ] || fail "the $1 state is incomplete"
  # The state is whole: apt finds nothing to fix in it.
  apt-get -s -o Dir::State::status="$dir/status" check >/dev/null 2>&1 || fail "the $1 state is broken"
}

make_state gnome gnome-core pipewire-audio
make_state pulseaudio pulseaudio
make_state bare

# STATE COMMAND NEVER: the command's install step on that machine removes nothing and installs no NEVER package.
cases=(
  "gnome scripts/run pulseaudio"
  "gnome scripts/install-user pulseaudio"
  "gnome scripts/test pulseaudio"
  "pulseaudio scripts/run pipewire-pulse"
  "pulseaudio scripts/install-user pipewire-pulse"
  "pulseaudio scripts/test pipewire-pulse"
  "bare scripts/run pulseaudio"
  "bare scripts/install-user pulseaudio"
  "bare scripts/test pulseaudio"
)
for c in "${cases[@]}"; do
  read -r state command never <<<"$c"
  out=$work/$state-$(basename "$command").out
  QUORVANE_APT_SIMULATE=$work/$state "$root/$command" >"$out" 2>&1 || fail "$command on the $state machine: $(tail -n 3 "$out")"
  grep -q '^Remv ' "$out" && fail "$command on the $state machine removes $(sed -n 's/^Remv \([^ ]*\).*/\1/p' "$out" | paste -sd ' ')"
  grep -q "^Inst $never " "$out" && fail "$command on the $state machine installs $never"
  echo "$command on the $state machine: installs $(grep -c '^Inst ' "$out" || true) packages, removes none"
done
# The tests' server on the GNOME machine is PipeWire's, which it has already, with PulseAudio's tools beside it;
# a bare machine gets PipeWire's too.
grep -q '^Inst pulseaudio-utils ' "$work/gnome-test.out" || fail "the test command on GNOME lacks pulseaudio-utils"
grep -q '^Inst pipewire-pulse ' "$work/bare-test.out" || fail "the test command gives a bare machine no PipeWire"
echo "no removals: every command installs beside GNOME's, PulseAudio's and a bare machine's packages"
