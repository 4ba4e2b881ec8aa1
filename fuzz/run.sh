#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one for a bounded time
# over a working copy of its seed corpus. Findings go to build-fuzz/fuzz-findings/.
#   fuzz/run.sh [seconds-per-target (60)] [targets run at once (1)]
# JOBS sets the jobs of the build (default: one per core).
set -euo pipefail
seconds=${1:-60}
jobs=${2:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TWIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(answer_reader texpole_answers strainsweep_answers axisprobe_answers grain_reader
  texture_readers)
# twinplot_readers (the pictures) where twinplot is built (cairo present).
[ -n "$(pkg-config --libs cairo 2>/dev/null)" ] && targets+=(twinplot_readers)

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTWIN_BUILD_FUZZ=ON -DTWIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"
run_one() {
  local target=$1
  local corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  # A target's own dictionary where it has one (fuzz/<target>.dict), else the answers'.
  local dict=$root/fuzz/$target.dict
  [[ -f $dict ]] || dict=$root/fuzz/answers.dict
  # New inputs go to the working corpus (the first folder); the seeds stay as committed.
  UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$target" "$corpus" "$root/fuzz/corpus/$target" \
    -dict="$dict" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-findings/$target-" >"$build/fuzz-logs/$target.log" 2>&1
}

status=0
pids=()
names=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  if ((${#pids[@]} >= jobs)); then
    wait "${pids[0]}" || { echo "fuzz_${names[0]}: FINDING, see $build/fuzz-logs/${names[0]}.log"; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz_${names[$i]}: FINDING, see $build/fuzz-logs/${names[$i]}.log"; status=1; }
done

for target in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-logs/$target.log")
  echo "fuzz_$target: ${runs:-?} executions in ${seconds} s"
done
exit "$status"
