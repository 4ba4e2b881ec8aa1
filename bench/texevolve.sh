#!/usr/bin/env bash
# texevolve benchmark: builds the Release preset, then times a random texture of 10,000 grains
# rolled (plane strain, slip and twinning, r = 1) to an equivalent strain of 1 in 100 steps on
# THREADS threads, RUNS times, each in a fresh folder, and measures the peak memory of a run of
# 1,000,000 grains (two steps: the state of every grain is held whatever the steps), LARGE_RUNS
# times. Prints min, median and max of each against its target (5 s; 256 MiB).
# Environment: RUNS (default 7), LARGE_RUNS (default 3), THREADS (default 4), BUILD_DIR
# (default build-release), TMPDIR (where the runs write; the large run writes 70 MB).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
[[ -x /usr/bin/time ]] || { echo "bench/texevolve.sh: needs /usr/bin/time (Debian: time)" >&2; exit 1; }
mkdir -p "$build"
log="$build/texevolve-bench-build.log"
if ! { cmake --preset release -B "$build" && cmake --build "$build" -j6 --target texevolve; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
exe="$build/texevolve/texevolve"
work="$(mktemp -d "${TMPDIR:-/tmp}/texevolve-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
threads="${THREADS:-4}"

# min, median, max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
    printf "min %.3f  median %.3f  max %.3f", v[1], m, v[NR] }'
}

: >"$work/seconds"
for ((k = 1; k <= ${RUNS:-7}; ++k)); do
  mkdir "$work/run$k"
  (cd "$work/run$k" && /usr/bin/time -f "%e" -o ../time$k "$exe" --random 10000 \
    --loading plane-strain --strain 1 --steps 100 --threads "$threads" >/dev/null)
  cat "$work/time$k" >>"$work/seconds"
  rm -rf "$work/run$k"
done
echo "10,000 grains, plane strain to 1 in 100 steps, slip and twinning, $threads threads:"
echo "  wall seconds: $(spread <"$work/seconds")  (target <= 5)"

: >"$work/memory"
for ((k = 1; k <= ${LARGE_RUNS:-3}; ++k)); do
  mkdir "$work/large$k"
  (cd "$work/large$k" && /usr/bin/time -f "%M" -o ../memory$k "$exe" --random 1000000 \
    --loading plane-strain --strain 0.02 --steps 2 --threads "$threads" >/dev/null)
  awk '{ print $1 / 1024 }' "$work/memory$k" >>"$work/memory"
  rm -rf "$work/large$k"
done
echo "1,000,000 grains, two steps, $threads threads:"
echo "  peak memory MiB: $(spread <"$work/memory")  (target < 256)"
