#!/usr/bin/env bash
# Texture-picture benchmark: builds the Release preset, makes a texpole --orientations run of
# 1,000,000 grains (random texture, tension, three variants) and times twinplot odf, components
# and ipf on it beside `wc -l` of its ORIENTATIONS.TXT, run by run in turn; medians with their
# spread and the peak memory. Environment: RUNS (default 5), THREADS (default 4), BUILD_DIR
# (default build-release), TMPDIR (where the run is made: about 0.9 GB). Installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
log="$build/texture-bench-build.log"
mkdir -p "$build"
if ! { cmake --preset release -B "$build" &&
  cmake --build "$build" -j"$(nproc)" --target texpole twinplot texture_bench; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/texture-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/bench/texture_bench" --texpole "$build/texpole/texpole" --twinplot "$build/twinplot/twinplot" \
  --answers bench/texpole-random-tension-110-1000000.txt --work "$work/run" \
  --runs "${RUNS:-5}" --threads "${THREADS:-4}"
