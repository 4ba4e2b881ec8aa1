#!/usr/bin/env python3
"""Writes examples/grain-maps/nickel-map.ang and nickel-map.ctf: one small EBSD-style map in the
two vendor formats that `texpole --grains` reads, made here from known components (no measured
data, no file of any acquisition software).

A 16 x 12 square grid (step 2 um), 192 points: grains of Copper (1 1 2)[1 1 -1] and Goss
(1 1 0)[0 0 1], each point turned from its component about a random axis by |N(0, 4 degrees)|,
a band of points of a second, hexagonal phase (Titanium) and 10 points that were not indexed.
The .ang holds the angles in radians (5 decimals, not-indexed points at 4 pi with CI -1), two
'# Phase' blocks and the fcc reflector families of nickel; the .ctf the same points in degrees
(4 decimals, not-indexed points of phase 0), tab separated, with CR LF line ends. Both give the
same 171 nickel grains (11 points are titanium). Same seed, same files.

    python3 examples/grain-maps/make-nickel-maps.py examples/grain-maps
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from sheet_components import component, product, unit  # noqa: E402

COLUMNS, ROWS, STEP = 16, 12, 2.0


def rotation(axis, angle):
    x, y, z = unit(axis)
    c, s, t = math.cos(angle), math.sin(angle), 1 - math.cos(angle)
    return [[t * x * x + c, t * x * y - s * z, t * x * z + s * y],
            [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
            [t * x * z - s * y, t * y * z + s * x, t * z * z + c]]


def bunge(g):
    """(phi1, Phi, phi2) in radians of g = Z(phi2) X(Phi) Z(phi1)."""
    Phi = math.atan2(math.hypot(g[0][2], g[1][2]), g[2][2])
    phi1 = math.atan2(g[2][0], -g[2][1]) % (2 * math.pi)
    phi2 = math.atan2(g[0][2], g[1][2]) % (2 * math.pi)
    return phi1, Phi, phi2


def points(rng):
    copper = component([1, 1, -1], [1, 1, 2])
    goss = component([0, 0, 1], [1, 1, 0])
    titanium = component([1, 0, 0], [0, 0, 1])
    unindexed = set(rng.sample(range(COLUMNS * ROWS), 10))
    for index in range(COLUMNS * ROWS):
        column, row = index % COLUMNS, index // COLUMNS
        x, y = column * STEP, row * STEP
        if index in unindexed:
            yield x, y, None, 0
            continue
        phase = 2 if row == 5 and column < 12 else 1
        base = titanium if phase == 2 else (copper if column < 8 else goss)
        axis = [rng.gauss(0, 1) for _ in range(3)]
        turn = rotation(axis, math.radians(min(abs(rng.gauss(0, 4)), 12)))
        yield x, y, bunge(product(base, turn)), phase


def ang(records):
    lines = ["# TEM_PIXperUM          1.000000", "# x-star                0.500000",
             "# y-star                0.500000", "# z-star                0.700000",
             "# WorkingDistance       15.000000", "#"]
    phases = [(1, "Nickel", "Ni", 43, "3.524 3.524 3.524  90.000  90.000  90.000",
               [(1, 1, 1), (2, 0, 0), (2, 2, 0), (3, 1, 1)]),
              (2, "Titanium", "Ti", 62, "2.951 2.951 4.686  90.000  90.000 120.000",
               [(1, 0, 0), (0, 0, 2), (1, 0, 1), (1, 0, 2)])]
    for number, name, formula, symmetry, lattice, families in phases:
        lines += [f"# Phase {number}", f"# MaterialName  \t{name}", f"# Formula     \t{formula}",
                  "# Info \t\t", f"# Symmetry              {symmetry}",
                  f"# LatticeConstants      {lattice}", f"# NumberFamilies        {len(families)}"]
        lines += [f"# hklFamilies   \t {h}  {k}  {l} 1 0.000000 1" for h, k, l in families]
        lines += ["# Categories0 0 0 0 0 ", "#"]
    lines += ["# GRID: SqrGrid", f"# XSTEP: {STEP:.6f}", f"# YSTEP: {STEP:.6f}",
              f"# NCOLS_ODD: {COLUMNS}", f"# NCOLS_EVEN: {COLUMNS}", f"# NROWS: {ROWS}", "#",
              "# OPERATOR: \texample", "# SAMPLEID: \tnickel-map", "# SCANID: \t", "#"]
    for x, y, angles, phase in records:
        if angles is None:
            angles, iq, ci, phase = (4 * math.pi,) * 3, 120.0, -1.0, 0
        else:
            iq, ci = 1500.0 + 10 * (x + y), 0.6 + 0.01 * (x % 7)
        a, b, c = angles
        lines.append(f"  {a:.5f}   {b:.5f}   {c:.5f}      {x:.5f}      {y:.5f} {iq:.1f}  "
                     f"{ci:.3f}  {phase}   1  1.071")
    return "\n".join(lines) + "\n"


def ctf(records):
    lines = ["Channel Text File", "Prj\tnickel-map", "Author\t[example]", "JobMode\tGrid",
             f"XCells\t{COLUMNS}", f"YCells\t{ROWS}", f"XStep\t{STEP:.4f}", f"YStep\t{STEP:.4f}",
             "AcqE1\t0.0000", "AcqE2\t0.0000", "AcqE3\t0.0000",
             "Euler angles refer to Sample Coordinate system (CS0)!\tMag\t500.0000\tCoverage\t100"
             "\tDevice\t0\tKV\t20.0000\tTiltAngle\t70.0000\tTiltAxis\t0\tDetectorOrientationE1\t0",
             "Phases\t2",
             "3.524;3.524;3.524\t90.000;90.000;90.000\tNickel\t11\t225\t\t\tExample phase",
             "2.951;2.951;4.686\t90.000;90.000;120.000\tTitanium\t9\t194\t\t\tExample phase",
             "Phase\tX\tY\tBands\tError\tEuler1\tEuler2\tEuler3\tMAD\tBC\tBS"]
    for x, y, angles, phase in records:
        if angles is None:
            lines.append(f"0\t{x:.4f}\t{y:.4f}\t0\t3\t0.0000\t0.0000\t0.0000\t0.0000\t20\t30")
            continue
        a, b, c = (math.degrees(t) for t in angles)
        lines.append(f"{phase}\t{x:.4f}\t{y:.4f}\t9\t0\t{a:.4f}\t{b:.4f}\t{c:.4f}\t0.4312\t150\t180")
    return "\r\n".join(lines) + "\r\n"


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    records = list(points(random.Random(20261224)))
    # Radians to 5 decimals in the .ang, degrees to 4 in the .ctf: the same points to 1e-3 degrees.
    rounded = [(x, y, None if a is None else tuple(round(t, 5) for t in a), p) for x, y, a, p in records]
    (folder / "nickel-map.ang").write_text(ang(rounded), newline="")
    (folder / "nickel-map.ctf").write_text(ctf(rounded), newline="")


if __name__ == "__main__":
    main()
