#!/usr/bin/env bash
# The reading of a 1,000,000-point .ang by texpole --grains beside the run that twins it: builds
# the Release preset and prints map_read_bench for the classic run (26 files) and for
# --orientations-only. Environment: RUNS (default 7), POINTS (default 1000000), THREADS (default:
# the run's own default), BUILD_DIR (default build-release), TMPDIR (where the map and the runs'
# files go: about 3 GB). Installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
log="$build/bench-build.log"
mkdir -p "$build"
if ! { cmake --preset release -B "$build" &&
  cmake --build "$build" -j"$(nproc)" --target texpole map_read_bench; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
threads=()
[[ -n ${THREADS:-} ]] && threads=(--threads "$THREADS")
for mode in "" --orientations-only; do
  "$build/bench/map_read_bench" --texpole "$build/texpole/texpole" \
    --answers bench/texpole-list-tension-110.txt --points "${POINTS:-1000000}" \
    --runs "${RUNS:-7}" "${threads[@]}" $mode
done
