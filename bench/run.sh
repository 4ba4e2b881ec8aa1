#!/usr/bin/env bash
# Whole-run benchmark: builds the Release preset and prints texpole (1 and THREADS threads) beside
# its raw-output and old-runtime baselines, texpole --orientations and --grains beside the plain
# run, strainsweep on 1 and THREADS threads, and the peak memory of a long texpole run; the
# programs of each group in turn, run by run; medians with their spread; then the targets.
# Environment: RUNS (default 11), THREADS (default 4), LISTED (grains of the --grains run,
# default 100000), LARGE (grains of the long run, default 1000000), BUILD_DIR (default the
# preset's build-release), TMPDIR (where the runs write their files). Installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v gcc >/dev/null 2>&1 || missing+=(gcc)
command -v f2c >/dev/null 2>&1 || missing+=(f2c)
[[ -e /usr/include/f2c.h ]] || missing+=(libf2c2-dev)
[[ -e /usr/include/benchmark/benchmark.h ]] || missing+=(libbenchmark-dev)
if ((${#missing[@]})); then
  echo "bench/run.sh: missing ${missing[*]}" >&2
  echo "  Debian: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

build="${BUILD_DIR:-build-release}"
mkdir -p "$build"
log="$build/bench-build.log"
# The build speaks only when it fails (f2c names every routine it translates).
if ! { cmake --preset release -B "$build" &&
  cmake --build "$build" -j"$(nproc)" --target texpole strainsweep whole_run_bench raw_output old_runtime; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

"$build/bench/whole_run_bench" \
  --runs "${RUNS:-11}" \
  --threads "${THREADS:-4}" \
  --listed "${LISTED:-100000}" \
  --large "${LARGE:-1000000}" \
  --texpole "$build/texpole/texpole" \
  --strainsweep "$build/strainsweep/strainsweep" \
  --raw "$build/bench/raw_output" \
  --old "$build/bench/old_runtime" \
  --texpole-answers bench/texpole-random-tension-110.txt \
  --texpole-list-answers bench/texpole-list-tension-110.txt \
  --texpole-title "texpole: random texture, tension, {110}, full Euler space, 3 variants, 20000 grains" \
  --texpole-old-input "1 20000 110" \
  --texpole-grains 20000 \
  --strainsweep-answers bench/strainsweep-copper-tension-180.txt \
  --strainsweep-title "strainsweep: Copper, tension, maximum 180, interval 1, 2000 grains (180 x 2000 grain computations)" \
  --strainsweep-grains 360000
