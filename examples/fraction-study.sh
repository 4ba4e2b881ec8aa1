#!/usr/bin/env bash
# A study by named parameters: the Copper texture in tension, three twin variants of equal
# fraction from 0.05 to 0.3, each run in a folder of its own (run-fraction-F/), and a table of
# the fraction against the total elongation along the three sample axes.
#   bash examples/fraction-study.sh [TEXPOLE]
# TEXPOLE is the program to run: build/texpole/texpole from the top of a checkout, or texpole
# (the default) once installed. --strict ends a run at any answer the dialogue would refuse.
set -euo pipefail
texpole=${1:-texpole}
echo "fraction  elongation along RD, TD, ND"
for f in 0.05 0.1 0.15 0.2 0.25 0.3; do
  rm -rf "run-fraction-$f"
  elongation=$("$texpole" --texture copper --fractions "$f,$f,$f" --count 2000 --quiet --strict \
    --output-dir "run-fraction-$f" | grep 'total elongation' | awk '{ printf " %s", $NF }')
  printf "%-9s%s\n" "$f" "$elongation"
done
