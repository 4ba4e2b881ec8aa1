#!/usr/bin/env bash
# twinmap grains and twins on a 1,000,000-point .ang (1000 x 1000, 400 grains with lamellae, made
# by examples/twin-maps/make-twin-map.py once under WORK), and twinplot compare of two
# 1,000,000-orientation lists, in turn run by run; prints the median wall time with its spread
# (min..max) and the peak memory of each (GNU time's %M). Builds the Release preset. Environment:
# RUNS (default 7), THREADS (default 4), BUILD_DIR (default build-release), WORK (default
# $TMPDIR/twinmap-bench, about 250 MB). Targets: grains and twins at most 5 s and 512 MiB,
# compare at most 4 s.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
work="${WORK:-${TMPDIR:-/tmp}/twinmap-bench}"
runs="${RUNS:-7}"
threads="${THREADS:-4}"
python="${PYTHON:-python3}"
log="$build/bench-build.log"
mkdir -p "$build" "$work"
targets=(twinmap)
[[ -f twinplot/CMakeLists.txt ]] && targets+=(twinplot)
if ! { cmake --preset release -B "$build" &&
  cmake --build "$build" -j6 --target "${targets[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
if [[ ! -f $work/map.ang ]]; then
  "$python" examples/twin-maps/make-twin-map.py "$work/map.ang" --columns 1000 --rows 1000 \
    --step 1 --grains 400 --seed 1000
fi
if [[ ! -f $work/a.txt ]]; then
  "$python" - "$work" <<'PY'
import sys
import numpy as np
rng = np.random.default_rng(4)
for name, spread in (("a.txt", None), ("b.txt", 20.0)):
    n = 1000000
    if spread is None:  # random orientations: uniform phi1, phi2, cos Phi
        angles = np.column_stack([rng.uniform(0, 360, n), np.degrees(np.arccos(rng.uniform(-1, 1, n))),
                                  rng.uniform(0, 360, n)])
    else:  # about Copper, (112)[11-1] at (90, 35.26, 45), within `spread` degrees
        angles = np.array([90.0, 35.26, 45.0]) + rng.uniform(-spread, spread, (n, 3))
    np.savetxt(f"{sys.argv[1]}/{name}", np.column_stack([angles, np.ones(n)]), fmt="%.4f")
PY
fi
exe="$PWD/$build/twinmap/twinmap"
plot="$PWD/$build/twinplot/twinplot"
declare -A times memory
compare=0
if [[ -x $plot ]] && "$plot" --help >"$work/help.txt" 2>&1 && grep -q "^  compare " "$work/help.txt"; then
  compare=1
fi
cd "$work"
for ((run = 1; run <= runs; ++run)); do
  for task in grains twins compare; do
    case $task in
      grains) command=("$exe" grains map.ang --threads "$threads" --force) ;;
      twins) command=("$exe" twins map.ang --loading tension --threads "$threads" --force) ;;
      compare)
        ((compare)) || continue
        command=("$plot" compare a.txt b.txt --threads "$threads" --force) ;;
    esac
    /usr/bin/time -f "%e %M" -o time.txt "${command[@]}" >/dev/null 2>&1
    read -r seconds kib <time.txt
    times[$task]+="$seconds "
    memory[$task]+="$kib "
  done
done
for task in grains twins compare; do
  [[ -n ${times[$task]:-} ]] || continue
  "$python" - "$task" "${times[$task]}" "${memory[$task]}" <<'PY'
import statistics, sys
task, seconds, kib = sys.argv[1], [float(v) for v in sys.argv[2].split()], [int(v) for v in sys.argv[3].split()]
bound = 4.0 if task == "compare" else 5.0
met = max(seconds) <= bound and (task == "compare" or max(kib) / 1024 < 512)
print(f"{task}: {statistics.median(seconds):.3f} s ({min(seconds):.3f}..{max(seconds):.3f}), "
      f"peak {max(kib) / 1024:.0f} MiB, {len(seconds)} runs: {'met' if met else 'MISSED'} "
      f"(at most {bound:g} s)")
PY
done
