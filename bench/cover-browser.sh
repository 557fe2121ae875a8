#!/usr/bin/env bash
# The cover browser with 3000 x 3000 JPEG covers: first page, page down, page back, reopening over
# the thumbnails left on disk, and the longest UI-thread stall, each beside its limit. Exits
# non-zero when a limit is missed.
# usage: bench/cover-browser.sh [BUILD_DIR] [ROUNDS]   (Release build with QUORVANE_BENCH=ON; default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
cmake --build "$build" --target cover_browser >/dev/null
# The pictures take a while to make: keep them with the build.
mkdir -p "$build/cover-corpus"
exec "$build/bench/cover_browser" --dir="$build/cover-corpus" --rounds="${2:-5}"
