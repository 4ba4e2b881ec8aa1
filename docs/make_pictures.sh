#!/usr/bin/env bash
# Regenerates every picture in docs/ from the runs docs/pictures.md states, with the programs of
# a build (default build/; BUILD_DIR=... for another). Each run happens in a fresh folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
docs="$root/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

texpole="$build/texpole/texpole"
strainsweep="$build/strainsweep/strainsweep"
axisprobe="$build/axisprobe/axisprobe"
twinplot="$build/twinplot/twinplot"

# run NAME PROGRAM [ARGS...] < answers: the program in the fresh folder $work/NAME.
run() {
  local name="$1"
  shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && "$@" >console.txt)
}

# Goss, tension, scatter up to 10 degrees, full Euler space, {111}, 60 grains, one variant of 0.3.
run goss60 "$texpole" <<<$'1\n2\n10\n1\n111\n60\n1\n0.3\nY'
"$twinplot" poles "$work/goss60" -o "$docs/poles.png" --force

# Goss, tension, scatter up to 15 degrees, the 45 section, {111}, 500 grains, one variant of 0.3.
run goss500 "$texpole" <<<$'1\n2\n15\n2\n111\n500\n1\n0.3\nY'
"$twinplot" section "$work/goss500" -o "$docs/section.png" --force

# strainsweep: tension, Goss, a maximum of 60 degrees in steps of 2, 200 grains, three
# variants sharing 0.6 equally.
run sweep "$strainsweep" <<<$'1\n2\n60\n2\n200\n3\nY\n0.6\nY'
"$twinplot" sweep "$work/sweep/STRAIN-GOSS.TXT" -o "$docs/sweep.png" --force

# axisprobe: 2000 loading directions under compression.
run probe "$axisprobe" <<<$'2000\n2'
"$twinplot" surface "$work/probe/ALL-DIRECTION.TXT" -o "$docs/surface.png" --force

# Copper, tension, scatter up to 10 degrees, full Euler space, {111}, 1000 grains, three
# variants of 0.1 each (examples/copper-tension-111.txt), with ORIENTATIONS.TXT.
run copper "$texpole" --orientations <"$root/examples/copper-tension-111.txt"
# From the work folder, so that the titles name the run's folder rather than a temporary path.
(
  cd "$work"
  "$twinplot" density copper --family 111 -o "$docs/density-copper-111.png" --force
  "$twinplot" poles copper -o "$docs/poles-copper-111.png" --force
  "$twinplot" section45 copper -o "$docs/section45-copper.png" --force
)

# Copper, tension, scatter up to 10 degrees, full Euler space, {111}, 20000 grains, three
# variants of 0.15 each (examples/copper-twinning-tension-111.txt), with ORIENTATIONS.TXT: the
# texture pictures.
run copper-twinning "$texpole" --orientations <"$root/examples/copper-twinning-tension-111.txt"
(
  cd "$work"
  "$twinplot" odf copper-twinning -o "$docs/odf-copper-twinning.png" --force
  "$twinplot" odf copper-twinning --before -o "$docs/odf-copper-before.png" --force
  "$twinplot" components copper-twinning -o "$docs/components-copper-twinning.png" --force
  "$twinplot" fibres copper-twinning -o "$docs/fibres-copper-twinning.png" --force
  "$twinplot" ipf copper-twinning -o "$docs/ipf-copper-twinning.png" --force
)

# The chain of docs/twinmap.md on the shipped made map: its grains and twins, the parents twinned
# again by texpole --grains, and that prediction against the map.
twinmap="$build/twinmap/twinmap"
map="$root/examples/twin-maps/twinned-copper.ang"
mkdir -p "$work/map"
(
  cd "$work/map"
  "$twinmap" grains "$map" >/dev/null 2>&1
  "$twinmap" twins "$map" --loading tension >/dev/null 2>&1
  "$twinmap" parents "$map" -o parents.txt >/dev/null 2>&1
  "$texpole" --grains parents.txt --orientations <"$root/examples/twin-maps/parents-tension-111.txt" >/dev/null 2>&1
  cp grains.png "$docs/twinmap-grains.png"
  cp twins.png "$docs/twinmap-twins.png"
  cd "$work"
  "$twinplot" compare map "$map" -o "$docs/compare-twinned-copper.png" --force >/dev/null 2>&1
)

# texevolve (docs/texevolve.md): a random texture of 10,000 grains rolled to 1.5 with slip only
# (the beta fibre), in tension to 0.5 with slip only (the RD inverse pole figure), and rolled to
# 1.5 with twinning at r = 1 (the twin fraction against strain, and its ODF).
texevolve="$build/texevolve/texevolve"
run rolled "$texevolve" --random 10000 --loading plane-strain --strain 1.5 --no-twinning
run tension "$texevolve" --random 10000 --strain 0.5 --no-twinning
run rolled-twinning "$texevolve" --random 10000 --loading plane-strain --strain 1.5 --twin-ratio 1
(
  cd "$work"
  "$twinplot" odf rolled --sections 45,65,90 -o "$docs/texevolve-rolled-odf.png" --force
  "$twinplot" ipf tension --axis RD -o "$docs/texevolve-tension-ipf.png" --force
  "$twinplot" evolution rolled-twinning/EVOLUTION.TXT -o "$docs/texevolve-twin-fraction.png" --force
  "$twinplot" odf rolled-twinning --sections 45,65,90 -o "$docs/texevolve-twinning-odf.png" --force
)

ls -l "$docs"
