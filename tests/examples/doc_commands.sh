#!/usr/bin/env bash
# Every command block of the README and of docs/, run as pasted and pasted again, from the top
# of a checkout made of the source's examples/ and this build (links). Left out: the lines that
# install packages, configure, build, test, benchmark or fuzz; the install line runs, into a
# home of the check's own, and the run of the installed programs after it.
#   doc_commands.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$work/top
mkdir -p "$top" "$work/home" "$work/tmp"
ln -s "$source_dir/examples" "$top/examples"
ln -s "$build_dir" "$top/build"
export HOME=$work/home TMPDIR=$work/tmp PATH="$work/home/.local/bin:$PATH"

# The blocks, each ended by a line of its own.
blocks=$(awk 'FNR == 1 { page = FILENAME }
  /^```sh$/ { inside = 1; print "#> " page; next }
  /^```/ { if (inside) print "#<"; inside = 0; next }
  inside && !/^(sudo |cmake --preset|ctest|bench\/|fuzz\/)/ { print }' \
  "$source_dir/README.md" "$source_dir"/docs/*.md)

status=0
block=""
page=""
while IFS= read -r line; do
  case "$line" in
    "#> "*) page=${line#\#> }; block="" ;;
    "#<")
      [[ -z "$block" ]] && continue
      for pass in first second; do
        if ! (cd "$top" && bash -e -o pipefail -c "$block") >"$work/log" 2>&1; then
          echo "${page#"$source_dir"/}: this block fails when pasted the $pass time:"
          echo "$block"
          tail -5 "$work/log"
          status=1
        fi
      done
      ;;
    *) block+="$line"$'\n' ;;
  esac
done <<<"$blocks"
exit "$status"
