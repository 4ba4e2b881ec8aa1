"""twinmap on maps made for the check by examples/twin-maps/make-twin-map.py (square and
hexagonal grids, 1 degree of noise, points not indexed, 150 to 300 grains more than 15 degrees
from their neighbours and from Σ3, lamellae of known area on known planes ending inside their
grains): the grain and twin counts and the twin area fraction within 2 % of what was made, the
rank of at least 95 % of the twin area the made plane's rank, and the parents list the made
grains (orientations within 1 degree, areas within 2 %). Orientations are compared with scipy,
from the equations, not through twinmap.

TWINMAP_EXE names the program under test."""

import math
import os
import re
import runpy
import subprocess
import types
from pathlib import Path

import pytest

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

TWINMAP = os.environ.get("TWINMAP_EXE", "twinmap")
MAKER = Path(__file__).resolve().parents[2] / "examples" / "twin-maps" / "make-twin-map.py"
CUBE = Rotation.create_group("O").as_matrix()


def maker():
    # The maker's file name is not a module name: its functions are taken from a run of it.
    return types.SimpleNamespace(**runpy.run_path(str(MAKER)))


def run(*args, cwd):
    result = subprocess.run([TWINMAP, *map(str, args)], cwd=cwd, capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    return result.stdout


def g_of(angles_deg):
    """g (sample -> crystal) of Bunge angles: scipy's intrinsic ZXZ is g^T."""
    return Rotation.from_euler("ZXZ", np.atleast_2d(angles_deg), degrees=True).as_matrix().transpose(0, 2, 1)


def disorientation_deg(a, b):
    m = a @ b.T
    traces = np.einsum("kij,ji->k", CUBE, m)
    return math.degrees(math.acos(min(1.0, (traces.max() - 1.0) / 2.0)))


def sigma3_distance_deg(a, b):
    # The Σ3 equivalents of b: its twins on the four {111} planes.
    planes = np.array([[1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]]) / math.sqrt(3.0)
    return min(disorientation_deg(a, (2 * np.outer(h, h) - np.eye(3)) @ b) for h in planes)


def table(path):
    return np.loadtxt(path, comments="#", dtype=str, ndmin=2)


CASES = [
    # grid, planes, grains, loading, axis, the twins command's loading and its force per
    # Schmid factor (a uniaxial tensor resolves its stress times the Schmid factor)
    ("square", "rank1", 200, "tension", "RD", ["--loading", "tension"], 1.0),
    ("square", "every", 150, "compression", "ND", ["--loading", "compression", "--axis", "ND"], 1.0),
    ("hexagonal", "rank1", 300, "tension", "RD", ["--tensor", "2.5,0,0,0,0,0,0,0,0"], 2.5),
    ("hexagonal", "every", 200, "tension", "TD", ["--loading", "tension", "--axis", "TD"], 1.0),
]


@pytest.mark.parametrize("grid,planes,grains,loading,axis,twins_loading,scale", CASES)
def test_made_maps_give_back_what_was_made(tmp_path, grid, planes, grains, loading, axis,
                                          twins_loading, scale):
    ang = tmp_path / "map.ang"
    made = maker()
    x, y, angles, indexed, truth, row_step = made.make_map(
        400, 300, 1.0, grid == "hexagonal", grains, 0.6, planes, made.AXES[axis],
        1 if loading == "tension" else -1, 1.0, 0.01, seed=len(grid) * 7 + grains)
    made.write_ang(ang, x, y, angles, indexed, 1.0, row_step, 400, 300, grid == "hexagonal")
    lamellae = truth["lamellae"]
    indexed_area = truth["indexed_points"] * truth["point_area"]
    made_twin_area = sum(t["area"] for t in lamellae)

    summary = run("grains", ang, cwd=tmp_path)
    grains_table = table(tmp_path / "GRAINS.TXT")
    assert len(grains_table) == pytest.approx(grains + len(lamellae), rel=0.02)
    small_area = float(re.search(r"small grains: \d+ \((\d+) points\)", summary)[1]) * truth["point_area"]
    assert grains_table[:, 2].astype(float).sum() + small_area == pytest.approx(indexed_area, rel=1e-5)  # areas of 6 digits

    summary = run("twins", ang, *twins_loading, cwd=tmp_path)
    twins = table(tmp_path / "TWINS.TXT")
    for picture in ("grains.png", "twins.png"):
        assert (tmp_path / picture).read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert len(twins) == pytest.approx(len(lamellae), rel=0.02)
    fraction = float(re.search(r"twin area fraction: ([\d.]+) %", summary)[1]) / 100
    assert fraction == pytest.approx(made_twin_area / indexed_area, rel=0.02)

    # Each twin is the made lamella nearest its centroid; its rank is the made plane's.
    centroids = {int(row[0]): (float(row[7]), float(row[8])) for row in grains_table}
    orientation = {int(row[0]): g_of(row[3:6].astype(float))[0] for row in grains_table}
    made_centroids = np.array([t["centroid"] for t in lamellae])
    right_area = 0.0
    for row in twins:
        twin, parent = int(row[0]), int(row[1])
        # Every twin is Σ3 to its parent within the Brandon criterion, by scipy.
        assert sigma3_distance_deg(orientation[twin], orientation[parent]) <= 15 / math.sqrt(3)
        nearest = lamellae[int(np.argmin(np.linalg.norm(made_centroids - centroids[twin], axis=1)))]
        if int(row[4]) == nearest["rank"]:
            right_area += float(row[6])
            assert float(row[3]) / scale == pytest.approx(nearest["force"], abs=0.02)
    assert right_area >= 0.95 * made_twin_area

    run("parents", ang, "-o", "parents.txt", cwd=tmp_path)
    parents = np.loadtxt(tmp_path / "parents.txt", comments="#", ndmin=2)
    assert len(parents) == grains
    listed = g_of(parents[:, :3])
    for grain in truth["grains"]:
        g = g_of(grain["angles_deg"])[0]
        distance = [disorientation_deg(g, other) for other in listed]
        k = int(np.argmin(distance))
        assert distance[k] < 1.0
        assert parents[k, 3] == pytest.approx(grain["area"], rel=0.02)


@pytest.mark.parametrize("args,message", [
    (["grains"], "twinmap grains needs a MAP"),
    (["twins", "map.ang"], "twinmap twins needs --loading tension|compression or --tensor"),
    (["grains", "map.ang", "--loading", "tension"], "--loading is not an option of twinmap grains"),
    (["twins", "map.ang", "--loading", "shear"], "--loading takes tension or compression, not 'shear'"),
    (["twins", "map.ang", "--tensor", "1,2,3"], "--tensor takes nine values"),
    (["parents", "map.ang"], "twinmap parents needs -o LIST"),
    (["grains", "map.ang", "--threshold", "70"], "--threshold takes an angle above 0"),
    (["grains", "list.txt"], "list.txt"),
    (["grains", "missing.ang"], "missing.ang"),
])
def test_command_lines_that_cannot_run_say_why(tmp_path, args, message):
    (tmp_path / "list.txt").write_text("10 20 30\n40 50 60\n")
    result = subprocess.run([TWINMAP, *args], cwd=tmp_path, capture_output=True, text=True)
    assert result.returncode == 2
    assert message in result.stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == ["list.txt"]


def test_a_column_table_with_positions_gives_the_grains_of_its_map(tmp_path):
    """The same made map as an .ang and as a table of degrees with x and y by name (--xy): the
    same grains, areas and twins."""
    made = maker()
    x, y, angles, indexed, truth, row_step = made.make_map(
        120, 90, 0.5, False, 20, 0.6, "rank1", 0, 1, 1.0, 0.01, seed=5)
    made.write_ang(tmp_path / "map.ang", x, y, angles, indexed, 0.5, row_step, 120, 90, False)
    rows = [f"{a:.6f} {b:.6f} {c:.6f} {px:.2f} {py:.2f}"
            for (a, b, c), px, py, good in zip(np.degrees(angles), x, y, indexed) if good]
    (tmp_path / "map.txt").write_text("phi1 Phi phi2 xpos ypos\n" + "\n".join(rows) + "\n")
    (tmp_path / "ang").mkdir()
    (tmp_path / "table").mkdir()
    run("grains", "map.ang", "--dir", "ang", cwd=tmp_path)
    run("grains", "map.txt", "--columns", "1,2,3", "--xy", "xpos,ypos", "--dir", "table", cwd=tmp_path)
    from_ang, from_table = table(tmp_path / "ang" / "GRAINS.TXT"), table(tmp_path / "table" / "GRAINS.TXT")
    assert len(from_ang) == 20 + len(truth["lamellae"])
    # Points not indexed are not in the table, so the table's grains start at other points: the
    # same set of grains by area and centroid.
    key = lambda t: sorted((float(r[2]), round(float(r[7]), 2), round(float(r[8]), 2)) for r in t)
    assert key(from_ang) == key(from_table)
