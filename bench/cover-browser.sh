#!/usr/bin/env bash
# The cover browser with 3000 x 3000 JPEG covers: first page, page down, page back, reopening over
# the thumbnails left on disk, and the longest UI-thread stall, each beside its limit, and the decode
# floor (the page's decodes alone). Run for smooth covers (about 1.1 MB, a photographed cover) and for
# detailed ones (about 4.9 MB, whose decode floor alone can pass the page limit on a slow machine).
# Exits non-zero when a limit is missed for either.
# usage: bench/cover-browser.sh [BUILD_DIR] [ROUNDS]   (Release build with QUORVANE_BENCH=ON; default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
cmake --build "$build" --target cover_browser >/dev/null
# The pictures take a while to make: keep them with the build.
status=0
for kind in smooth detailed; do
    mkdir -p "$build/cover-corpus-$kind"
    "$build/bench/cover_browser" --dir="$build/cover-corpus-$kind" --rounds="${2:-5}" --covers="$kind" || status=1
    echo
done
exit "$status"
