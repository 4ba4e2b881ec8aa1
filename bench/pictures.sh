#!/usr/bin/env bash
# Picture benchmark: twinplot poles, section, section45 and density on a large texpole
# --orientations run (LARGE grains, default 1000000) with the default threads, beside the
# time `wc -l` takes to read the files each picture reads and the same picture of a
# 1000-grain run (its fixed cost); density and section45 also on a 5,000,000-row
# ORIENTATIONS.TXT; and the four pictures of a 20000-grain run, beside BASELINE (an older
# twinplot, if given). Runs alternate (A B C A B C ...), so that a drift of the machine's
# speed falls on all alike; each figure is the median of RUNS runs with its spread
# (min..max). Peak memory is GNU time's %M (/usr/bin/time -v's "Maximum resident set size").
# Environment: RUNS (default 5), LARGE, BUILD_DIR (default build-release), BASELINE (a
# twinplot to compare on 20000 grains), WORK (where the runs go, default $TMPDIR or /tmp; the
# large run takes 3.2 GB and stays there for the next time). Installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
[[ -x /usr/bin/time ]] || { echo "bench/pictures.sh: needs GNU time (Debian: apt-get install time)" >&2; exit 1; }

build="${BUILD_DIR:-build-release}"
runs="${RUNS:-5}"
large="${LARGE:-1000000}"
work="${WORK:-${TMPDIR:-/tmp}}/twinplot-bench"
mkdir -p "$build" "$work"
if ! { cmake --preset release -B "$build" &&
  cmake --build "$build" -j4 --target texpole twinplot; } >"$build/pictures-build.log" 2>&1; then
  cat "$build/pictures-build.log" >&2
  exit 1
fi
tp="$src/$build/twinplot/twinplot"
[[ "$build" = /* ]] && tp="$build/twinplot/twinplot"
texpole="${tp%/twinplot/twinplot}/texpole/texpole"

# A run of n grains: examples/copper-tension-111.txt with the grain count changed.
make_run() {
  local n=$1 dir="$work/grains-$1"
  if [[ ! -e "$dir/ORIENTATIONS.TXT" ]]; then
    mkdir -p "$dir"
    sed "s/^1000 /$n /" "$src/examples/copper-tension-111.txt" >"$dir/answers.txt"
    (cd "$dir" && "$texpole" --orientations <answers.txt >console.txt)
  fi
  echo "$dir"
}
big=$(make_run "$large")
small=$(make_run 1000)
mid=$(make_run 20000)
rows="$work/rows-5000000"
if [[ ! -e "$rows/ORIENTATIONS.TXT" ]]; then
  mkdir -p "$rows"
  header=$(grep -c '^#' <(head -n 20 "$big/ORIENTATIONS.TXT"))
  head -n $((header + 5000000)) "$big/ORIENTATIONS.TXT" >"$rows/ORIENTATIONS.TXT"
fi

# The files a picture reads (poles: the matrix, the twins with volume, ORIENTATIONS.TXT).
files_of() {
  local dir=$1 picture=$2
  case $picture in
    poles) echo "$dir/111-MATRIX.TXT" "$dir"/111-TWIN-0[123].TXT "$dir/ORIENTATIONS.TXT" ;;
    section) echo "$dir"/PHIS-*.TXT ;;
    *) echo "$dir/ORIENTATIONS.TXT" ;;
  esac
}
args_of() {
  case $1 in
    density) echo "density --family 111" ;;
    *) echo "$1" ;;
  esac
}

# "seconds KiB" of one command, its output thrown away.
measure() {
  local t
  t=$(mktemp)
  /usr/bin/time -f "%e %M" -o "$t" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; cat "$t" >&2; exit 1; }
  cat "$t"
  rm -f "$t"
}

# median min max of the numbers on stdin
stats() { sort -g | awk '{v[NR]=$1} END {printf "%.3f %.3f %.3f", v[int((NR+1)/2)], v[1], v[NR]}'; }

declare -A secs mem
out="$work/out"
mkdir -p "$out"
pictures=(poles section section45 density)
for ((r = 0; r < runs; r++)); do
  for p in "${pictures[@]}"; do
    read -r s _ < <(measure wc -l $(files_of "$big" "$p"))
    secs[wc-$p]+="$s "
    read -r s m < <(cd "$big" && measure "$tp" $(args_of "$p") --force -o "$out/big-$p.png")
    secs[big-$p]+="$s "; mem[big-$p]+="$m "
    read -r s m < <(cd "$small" && measure "$tp" $(args_of "$p") --force -o "$out/small-$p.png")
    secs[small-$p]+="$s "
    read -r s m < <(cd "$mid" && measure "$tp" $(args_of "$p") --force -o "$out/mid-$p.png")
    secs[mid-$p]+="$s "
    if [[ -n "${BASELINE:-}" ]]; then
      read -r s m < <(cd "$mid" && measure "$BASELINE" $(args_of "$p") --force -o "$out/base-$p.png")
      secs[base-$p]+="$s "
    fi
  done
  for p in section45 density; do
    read -r s m < <(cd "$rows" && measure "$tp" $(args_of "$p") --force -o "$out/rows-$p.png")
    secs[rows-$p]+="$s "; mem[rows-$p]+="$m "
  done
done

fig() { tr ' ' '\n' <<<"${secs[$1]}" | grep . | stats; }
mib() { tr ' ' '\n' <<<"${mem[$1]}" | grep . | awk '{print $1/1024}' | stats; }
echo "twinplot on $(nproc) cores, default threads; medians of $runs runs (min..max), seconds and MiB"
echo "$large grains:"
printf "  %-10s %-24s %-24s %-24s %-22s %s\n" picture "time" "peak MiB" "wc -l of its files" "1000 grains" "bound 4 wc + 1000"
for p in "${pictures[@]}"; do
  read -r t t0 t1 <<<"$(fig big-$p)"
  read -r m m0 m1 <<<"$(mib big-$p)"
  read -r w w0 w1 <<<"$(fig wc-$p)"
  read -r f f0 f1 <<<"$(fig small-$p)"
  bound=$(awk -v w="$w" -v f="$f" 'BEGIN {printf "%.3f", 4 * w + f}')
  verdict=$(awk -v t="$t" -v b="$bound" -v m="$m" 'BEGIN {print (t <= b ? "time ok" : "time over") ", " (m < 64 ? "memory ok" : "memory over")}')
  printf "  %-10s %-24s %-24s %-24s %-22s %s %s\n" "$p" "$t ($t0..$t1)" "$m ($m0..$m1)" "$w ($w0..$w1)" "$f ($f0..$f1)" "$bound" "$verdict"
done
echo "5000000 rows of ORIENTATIONS.TXT:"
for p in section45 density; do
  read -r t t0 t1 <<<"$(fig rows-$p)"
  read -r m m0 m1 <<<"$(mib rows-$p)"
  printf "  %-10s %-24s peak %s MiB (%s..%s)\n" "$p" "$t ($t0..$t1) s" "$m" "$m0" "$m1"
done
echo "20000 grains:"
for p in "${pictures[@]}"; do
  read -r t t0 t1 <<<"$(fig mid-$p)"
  line="  $(printf '%-10s' "$p") $t ($t0..$t1) s"
  if [[ -n "${BASELINE:-}" ]]; then
    read -r b b0 b1 <<<"$(fig base-$p)"
    line+="   baseline $b ($b0..$b1) s"
  fi
  echo "$line"
done
