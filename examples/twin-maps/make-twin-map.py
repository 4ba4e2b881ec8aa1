#!/usr/bin/env python3
"""Writes an EBSD-style .ang map of an fcc metal whose grains hold Σ3 twin lamellae on known
{111} planes, and, with --truth, what was made (JSON): every grain's orientation and area, every
lamella's parent, plane, the rank of that plane under the loading, its area and centroid. No
measured data and no file of any acquisition software: everything is drawn here.

The grains are the Voronoi cells of seeds at least 0.7 mean grain diameters apart, each at a
random orientation more than 15 degrees from its neighbours' and from their Σ3 twins. A share of
the grains (--twinned) holds one lamella: a strip 3 to 5 steps thick through the grain's most
interior point, in a random direction, ending at least 2.5 steps inside the grain. The lamella is
the parent's twin on one of its four {111} planes, g_twin = (2 h h^T - I) g_parent in the
parent's crystal axes: with --planes rank1 the plane whose best system has the largest Schmid
factor under the loading (tension or compression along --axis), with --planes every a plane
drawn at random. Every point is turned from its grain's orientation by a rotation vector of
independent normal components (--noise degrees each); a share of the points (--unindexed) is not
indexed (angles 4 pi, CI -1). A hexagonal grid has rows sqrt(3)/2 steps apart, every second row
shifted by half a step and one point shorter. Same options and seed, same file.

    python3 examples/twin-maps/make-twin-map.py examples/twin-maps/twinned-copper.ang

makes the shipped map with the defaults: 150 x 100 points 0.5 um apart on a square grid, 40 grains,
lamellae in 60 % of them on their rank-1 planes under tension along RD.
"""
import argparse
import json
import math
import sys

import numpy as np
from scipy.sparse import coo_matrix
from scipy.sparse.csgraph import connected_components
from scipy.spatial import cKDTree
from scipy.spatial.transform import Rotation

# The twelve fcc twin systems: plane normal and the shear direction in the twinning sense.
SYSTEMS = [
    ((1, 1, 1), (1, 1, -2)), ((1, 1, 1), (1, -2, 1)), ((1, 1, 1), (-2, 1, 1)),
    ((1, -1, -1), (1, 2, -1)), ((1, -1, -1), (1, -1, 2)), ((1, -1, -1), (-2, -1, -1)),
    ((-1, 1, -1), (-1, -2, -1)), ((-1, 1, -1), (-1, 1, 2)), ((-1, 1, -1), (2, 1, -1)),
    ((-1, -1, 1), (-1, -1, -2)), ((-1, -1, 1), (-1, 2, 1)), ((-1, -1, 1), (2, -1, 1)),
]
H = np.array([s[0] for s in SYSTEMS], dtype=float) / math.sqrt(3.0)
U = np.array([s[1] for s in SYSTEMS], dtype=float) / math.sqrt(6.0)
PLANES = H[::3]
CUBE = Rotation.create_group("O").as_matrix()
AXES = {"RD": 0, "TD": 1, "ND": 2}


def plane_forces(g, axis, sense):
    """The Schmid factor of each {111} plane: the largest of its three systems' in the twinning
    sense, for tension (sense 1) or compression (-1) along sample axis `axis` of g (sample ->
    crystal)."""
    a = g[:, axis]
    m = sense * (H @ a) * (U @ a)
    return m.reshape(4, 3).max(axis=1)


def plane_ranks(forces):
    order = np.argsort(-forces, kind="stable")
    ranks = np.empty(4, dtype=int)
    ranks[order] = np.arange(1, 5)
    return ranks


def mirror(plane):
    h = PLANES[plane]
    return 2.0 * np.outer(h, h) - np.eye(3)


def disorientation_deg(a, b):
    """The smallest angle of S a b^T over the 24 rotations S of the cube."""
    m = a @ b.T
    traces = np.einsum("kij,ji->k", CUBE, m)
    return math.degrees(math.acos(min(1.0, (traces.max() - 1.0) / 2.0)))


def sigma3_distance_deg(a, b):
    return min(disorientation_deg(a, mirror(k) @ b) for k in range(4))


def bunge_of(g):
    """(phi1, Phi, phi2) in radians: scipy's intrinsic ZXZ of g^T."""
    angles = Rotation.from_matrix(np.transpose(g, (0, 2, 1)) if g.ndim == 3 else g.T).as_euler("ZXZ")
    return np.mod(angles, 2 * math.pi)


def grid_positions(columns, rows, step, hexagonal):
    xs, ys = [], []
    row_step = step * math.sqrt(3.0) / 2.0 if hexagonal else step
    for r in range(rows):
        shifted = hexagonal and r % 2 == 1
        count = columns - 1 if shifted else columns
        x = np.arange(count) * step + (step / 2.0 if shifted else 0.0)
        xs.append(x)
        ys.append(np.full(count, r * row_step))
    return np.concatenate(xs), np.concatenate(ys), row_step


def seeds(rng, count, width, height):
    spacing = 0.7 * math.sqrt(width * height / count)
    points = []
    tries = 0
    while len(points) < count:
        tries += 1
        if tries > 200000:
            sys.exit(f"cannot place {count} grains at least {spacing:.3g} apart")
        p = rng.uniform([0, 0], [width, height])
        if all((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 >= spacing * spacing for q in points):
            points.append(p)
    return np.array(points)


def neighbour_pairs(xy, label, step):
    """The pairs of grains whose points are neighbours (within 1.01 steps)."""
    tree = cKDTree(xy)
    pairs = tree.query_pairs(1.01 * step, output_type="ndarray")
    a, b = label[pairs[:, 0]], label[pairs[:, 1]]
    keep = a != b
    return {(int(min(p, q)), int(max(p, q))) for p, q in zip(a[keep], b[keep])}


def connected(points, step):
    pairs = cKDTree(points).query_pairs(1.01 * step, output_type="ndarray")
    graph = coo_matrix((np.ones(len(pairs)), (pairs[:, 0], pairs[:, 1])), shape=(len(points),) * 2)
    return connected_components(graph, directed=False)[0] == 1


def whole_cells(xy, label, step):
    """The labels with every cell one piece on the grid: a point of a cell's smaller piece (a
    corner point that touches its cell only across a diagonal) joins a neighbour's cell."""
    pairs = cKDTree(xy).query_pairs(1.01 * step, output_type="ndarray")
    while True:
        same = pairs[label[pairs[:, 0]] == label[pairs[:, 1]]]
        graph = coo_matrix((np.ones(len(same)), (same[:, 0], same[:, 1])), shape=(len(xy),) * 2)
        _, piece = connected_components(graph, directed=False)
        size = np.bincount(piece)
        largest = np.zeros(label.max() + 1, dtype=int)
        np.maximum.at(largest, label, size[piece])
        stray = size[piece] < largest[label]
        if not stray.any():
            return label
        edge = pairs[stray[pairs[:, 0]] != stray[pairs[:, 1]]]
        inner, outer = np.where(stray[edge[:, 0]], edge[:, 0], edge[:, 1]), np.where(stray[edge[:, 0]], edge[:, 1], edge[:, 0])
        label[inner] = label[outer]


def make_map(columns, rows, step, hexagonal, grains, twinned, planes, axis, sense, noise_deg,
             unindexed, seed):
    rng = np.random.default_rng(seed)
    x, y, row_step = grid_positions(columns, rows, step, hexagonal)
    xy = np.column_stack([x, y])
    width, height = x.max(), y.max()
    centres = seeds(rng, grains, width, height)
    _, label = cKDTree(centres).query(xy)
    label = whole_cells(xy, label.astype(int), step)

    neighbours = {k: set() for k in range(grains)}
    for a, b in neighbour_pairs(xy, label, step):
        neighbours[a].add(b)
        neighbours[b].add(a)
    g = np.zeros((grains, 3, 3))
    for k in range(grains):
        for _ in range(10000):
            candidate = Rotation.random(random_state=rng).as_matrix()
            if all(disorientation_deg(candidate, g[j]) > 15.0 and
                   sigma3_distance_deg(candidate, g[j]) > 15.0 for j in neighbours[k] if j < k):
                g[k] = candidate
                break
        else:
            sys.exit(f"no orientation for grain {k + 1} far enough from its neighbours")

    # Each point's distance to its Voronoi cell's edge (the bisectors of the nearest seeds) and
    # to the map's edge.
    near = min(grains, 16)
    _, others = cKDTree(centres).query(xy, k=near)
    own = centres[label]
    inside = np.minimum.reduce([x, width - x, y, height - y])
    for j in range(1, near):
        other = centres[others[:, j]]
        span = np.linalg.norm(other - own, axis=1)
        apart = others[:, j] != label
        bisector = (np.sum((other - xy) ** 2, axis=1) - np.sum((own - xy) ** 2, axis=1))[apart] / (2 * span[apart])
        inside[apart] = np.minimum(inside[apart], bisector)

    point_grain = label.copy()  # the grain, or grains + lamella index for a lamella's points
    lamellae = []
    margin = 2.5 * step
    chosen = rng.permutation(grains)[: int(round(twinned * grains))]
    for k in sorted(int(c) for c in chosen):
        members = np.flatnonzero(label == k)
        centre = xy[members[np.argmax(inside[members])]]
        angle = rng.uniform(0, math.pi)
        d = np.array([math.cos(angle), math.sin(angle)])
        n = np.array([-d[1], d[0]])
        thickness = step * rng.integers(3, 6)
        length = 2.0 * inside[members].max()
        while length >= 3 * thickness:
            rel = xy[members] - centre
            strip = members[(np.abs(rel @ n) < thickness / 2) & (np.abs(rel @ d) < length / 2)]
            if inside[strip].min() >= margin:
                break
            length *= 0.85
        else:
            continue
        forces = plane_forces(g[k], axis, sense)
        ranks = plane_ranks(forces)
        plane = int(np.argmax(forces)) if planes == "rank1" else int(rng.integers(0, 4))
        point_grain[strip] = grains + len(lamellae)
        lamellae.append({"parent": k, "plane": plane, "rank": int(ranks[plane]),
                         "force": float(forces[plane]), "points": strip})

    orientation = np.concatenate([g, np.array([mirror(t["plane"]) @ g[t["parent"]] for t in lamellae]).reshape(-1, 3, 3)])
    noise = Rotation.from_rotvec(np.radians(noise_deg) * rng.normal(size=(len(x), 3))).as_matrix()
    point_g = orientation[point_grain] @ noise  # g turned on its sample side
    angles = bunge_of(point_g)
    indexed = rng.uniform(size=len(x)) >= unindexed
    # A lamella or a grain cut in pieces by points not indexed would be more grains than were
    # made: such a one keeps all its points.
    for region in range(grains + len(lamellae)):
        members = np.flatnonzero(point_grain == region)
        if not connected(xy[members[indexed[members]]], step):
            indexed[members] = True

    area = step * row_step
    truth = {"grid": "hexagonal" if hexagonal else "square", "point_area": area,
             "points": int(len(x)), "indexed_points": int(indexed.sum()), "grains": [], "lamellae": []}
    for k in range(grains):
        whole = (label == k) & indexed
        truth["grains"].append({"grain": k + 1, "angles_deg": np.degrees(bunge_of(g[k])).tolist(),
                                "area": float(whole.sum() * area),
                                "matrix_area": float(((point_grain == k) & indexed).sum() * area)})
    for t in lamellae:
        points = t["points"][indexed[t["points"]]]
        truth["lamellae"].append({"parent": t["parent"] + 1, "plane": t["plane"] + 1, "rank": t["rank"],
                                  "force": t["force"], "area": float(len(points) * area),
                                  "centroid": xy[points].mean(axis=0).tolist()})
    return x, y, angles, indexed, truth, row_step


def write_ang(path, x, y, angles, indexed, step, row_step, columns, rows, hexagonal):
    angles = angles.copy()
    angles[~indexed] = 4 * math.pi
    ci = np.where(indexed, 0.8, -1.0)
    header = [
        "# TEM_PIXperUM          1.000000", "# x-star                0.500000",
        "# y-star                0.500000", "# z-star                0.700000",
        "# WorkingDistance       15.000000", "#", "# Phase 1", "# MaterialName  \tCopper",
        "# Formula     \tCu", "# Info \t\t", "# Symmetry              43",
        "# LatticeConstants      3.615 3.615 3.615  90.000  90.000  90.000",
        "# NumberFamilies        1", "# hklFamilies   \t 1  1  1 1 0.000000 1", "#",
        f"# GRID: {'HexGrid' if hexagonal else 'SqrGrid'}", f"# XSTEP: {step:.6f}",
        f"# YSTEP: {row_step:.6f}", f"# NCOLS_ODD: {columns}",
        f"# NCOLS_EVEN: {columns - 1 if hexagonal else columns}", f"# NROWS: {rows}", "#",
        "# OPERATOR: \tgenerated", "# SAMPLEID: \t", "# SCANID: \t", "#"]
    table = np.column_stack([angles, x, y, np.full(len(x), 1500.0), ci, np.ones(len(x)),
                             np.zeros(len(x)), np.full(len(x), 1.0)])
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(header) + "\n")
        np.savetxt(out, table, fmt=["%.5f", "%.5f", "%.5f", "%.5f", "%.5f", "%.1f", "%.3f", "%d",
                                    "%d", "%.3f"])


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--grid", choices=["square", "hexagonal"], default="square")
    parser.add_argument("--columns", type=int, default=150)
    parser.add_argument("--rows", type=int, default=100)
    parser.add_argument("--step", type=float, default=0.5)
    parser.add_argument("--grains", type=int, default=40)
    parser.add_argument("--twinned", type=float, default=0.6, help="share of grains with a lamella")
    parser.add_argument("--planes", choices=["rank1", "every"], default="rank1")
    parser.add_argument("--loading", choices=["tension", "compression"], default="tension")
    parser.add_argument("--axis", choices=list(AXES), default="RD")
    parser.add_argument("--noise", type=float, default=1.0, help="degrees")
    parser.add_argument("--unindexed", type=float, default=0.01)
    parser.add_argument("--seed", type=int, default=32)
    parser.add_argument("--truth", help="also write what was made as JSON")
    args = parser.parse_args(argv)
    hexagonal = args.grid == "hexagonal"
    x, y, angles, indexed, truth, row_step = make_map(
        args.columns, args.rows, args.step, hexagonal, args.grains, args.twinned, args.planes,
        AXES[args.axis], 1 if args.loading == "tension" else -1, args.noise, args.unindexed,
        args.seed)
    write_ang(args.output, x, y, angles, indexed, args.step, row_step, args.columns, args.rows,
              hexagonal)
    if args.truth:
        with open(args.truth, "w") as out:
            json.dump(truth, out, indent=1)


if __name__ == "__main__":
    main()
