# The Debian packages the commands install, and the one way they install them. Sourced by scripts/install-deps,
# scripts/install-test-deps and the other install scripts.
#
# Nothing installed is ever removed for them: apt is told to abort rather than remove a package, which is what
# installing one that conflicts with an installed one would take (pulseaudio beside pipewire-audio, say).
#
# QUORVANE_APT_SIMULATE=DIR: DIR/status (a dpkg status file) stands for the machine's packages, and apt only
# prints what it would do (apt-get -s); nothing is installed and no root is needed.

# What building and running the player needs: the compiler, Qt and the decoders' and sound outputs' libraries,
# the fonts its look falls back on, and Qt's Wayland platform for a native window on a Wayland session.
RUN_PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev
  libmpg123-dev libsndfile1-dev libsoundtouch-dev libsdl2-dev libpulse-dev libsamplerate0-dev
  fonts-dejavu-core fonts-liberation2
  qt6-wayland
)

# What the tests add: the test and benchmark libraries, an X server and its tools, the sound tools that make and
# record the test tones, the accessibility bus, the desktop tools the install checks use, the package tools, and
# two headless Wayland compositors (weston for a native window, sway for window activation). The sound server
# is chosen apart (test_sound_server_packages).
TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick pulseaudio-utils sox libsox-fmt-mp3 lame
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils xdg-utils
  dpkg-dev appstream lintian
  weston sway
)

# What making the Debian package adds (scripts/package): dpkg-shlibdeps finds the package's dependencies.
PACKAGE_PACKAGES=(dpkg-dev)

apt_installed() {
  dpkg-query --admindir="${QUORVANE_APT_SIMULATE:-/var/lib/dpkg}" -W -f='${Status}' "$1" 2>/dev/null |
    grep -q 'install ok installed'
}

# The tests' sound server is the kind the machine has, since each server's package, once installed, starts for
# every user at the next login and takes the desktop's sound: PipeWire's pulse server where pipewire-pulse is
# installed, PulseAudio where pulseaudio is, and PipeWire's on a machine with neither, as on today's desktops.
# QUORVANE_E2E_SOUND_SERVER (pipewire or pulseaudio) chooses instead. Prints the packages.
test_sound_server_packages() {
  local kind=${QUORVANE_E2E_SOUND_SERVER:-}
  if [ -z "$kind" ]; then
    if apt_installed pulseaudio && ! apt_installed pipewire-pulse; then
      kind=pulseaudio
    else
      kind=pipewire
    fi
  fi
  case $kind in
  pipewire) echo pipewire pipewire-pulse wireplumber ;;
  pulseaudio) echo pulseaudio ;;
  *)
    echo "QUORVANE_E2E_SOUND_SERVER is '$kind': pipewire or pulseaudio" >&2
    return 1
    ;;
  esac
}

# Installs those of the packages given that are missing; returns at once when none is.
apt_install() {
  local missing=() p
  for p in "$@"; do
    apt_installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ -n "${QUORVANE_APT_SIMULATE:-}" ]; then
    apt-get -s --no-remove -o Dir::State::status="$QUORVANE_APT_SIMULATE/status" install --no-install-recommends \
      "${missing[@]}"
    return
  fi
  local sudo=
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-remove --no-install-recommends "${missing[@]}"
}
