#!/usr/bin/env python3
"""Writes examples/grain-lists/copper-brass-300.txt: a measured-style orientation list for
`texpole --grains`, made here from known components (no measured data).

300 grains: 150 near Copper (1 1 2)[1 1 -1], 90 near Brass (1 -1 0)[1 1 -2], each turned about a
random axis by |N(0, 5 degrees)| (at most 15), and 60 random orientations. Each has a weight like
a grain area, exp(N(0, 0.5)), to 3 decimals. Bunge angles (phi1 Phi phi2, degrees, 4 decimals) of
g, whose columns are RD, TD, ND in crystal axes (right-handed RD, TD, ND frame). Same seed, same file.

    python3 examples/grain-lists/make-copper-brass.py > examples/grain-lists/copper-brass-300.txt
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from sheet_components import component, product  # noqa: E402


def axis_angle(axis, angle):
    """The rotation matrix about a unit axis by angle (radians)."""
    x, y, z = axis
    c, s = math.cos(angle), math.sin(angle)
    t = 1.0 - c
    return [[t * x * x + c, t * x * y - s * z, t * x * z + s * y],
            [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
            [t * x * z - s * y, t * y * z + s * x, t * z * z + c]]


def random_axis(rng):
    while True:
        v = [rng.uniform(-1.0, 1.0) for _ in range(3)]
        r = math.sqrt(sum(x * x for x in v))
        if 1e-3 < r <= 1.0:
            return [x / r for x in v]


def random_rotation(rng):
    """A uniformly random rotation from a random unit quaternion."""
    while True:
        q = [rng.gauss(0.0, 1.0) for _ in range(4)]
        r = math.sqrt(sum(x * x for x in q))
        if r > 1e-6:
            break
    w, x, y, z = (c / r for c in q)
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def bunge(g):
    """(phi1, Phi, phi2) in degrees, 0 <= phi1, phi2 < 360, of g = Z(phi2) X(Phi) Z(phi1)."""
    s = math.hypot(g[0][2], g[1][2])
    Phi = math.atan2(s, g[2][2])
    if s > 1e-12:
        phi1 = math.atan2(g[2][0], -g[2][1])
        phi2 = math.atan2(g[0][2], g[1][2])
    else:
        phi1, phi2 = math.atan2(g[0][1], g[0][0]), 0.0
    return [math.degrees(phi1) % 360.0, math.degrees(Phi), math.degrees(phi2) % 360.0]


def main():
    rng = random.Random(16)
    copper = component([1, 1, -1], [1, 1, 2])
    brass = component([1, 1, -2], [1, -1, 0])
    print("# A measured-style orientation list for texpole --grains, made by")
    print("# examples/grain-lists/make-copper-brass.py (seed 16) from known components, not measured:")
    print("# 150 grains near Copper (1 1 2)[1 1 -1], 90 near Brass (1 -1 0)[1 1 -2], each turned")
    print("# about a random axis by |N(0, 5 deg)| <= 15 deg, and 60 random grains; weights like")
    print("# grain areas, exp(N(0, 0.5)); in no particular order.")
    print("# Bunge angles in degrees, right-handed RD TD ND sample frame.")
    print("# phi1 Phi phi2 weight")
    ideals = [copper] * 150 + [brass] * 90 + [None] * 60
    rng.shuffle(ideals)  # in no particular order, as grains of a map are
    for ideal in ideals:
        if ideal is None:
            g = random_rotation(rng)
        else:
            angle = min(abs(rng.gauss(0.0, 5.0)), 15.0)
            g = product(ideal, axis_angle(random_axis(rng), math.radians(angle)))
        weight = math.exp(rng.gauss(0.0, 0.5))
        phi1, Phi, phi2 = bunge(g)
        print(f"{phi1:9.4f} {Phi:9.4f} {phi2:9.4f} {weight:6.3f}")


if __name__ == "__main__":
    main()
