"""texpole --grains on a map, checked from outside: the sample frame of --rd and --nd (all 24
frames) against scipy. For a point of orientation g (sample to crystal, in the map's own axes x,
y, z) the grain is g M^T, M taking the file's axes to RD, TD, ND (its rows RD, TD = ND x RD, ND);
the grain rows of ORIENTATIONS.TXT (variant 0) give it back.

TEXPOLE_EXE names the program under test."""

import math
import os
import subprocess

import pytest

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

TEXPOLE = os.environ.get("TEXPOLE_EXE", "texpole")
AXES = {"x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]}
ANSWERS = "1\n1\n111\n1\n0.1\nY\n"


def axis(text):
    sign = -1 if text.startswith("-") else 1
    return sign * np.array(AXES[text.lstrip("+-")], dtype=float)


def write_ang(path, angles_rad):
    lines = ["# Phase 1", "# MaterialName  \tNickel", "# Symmetry              43",
             "# hklFamilies   \t 1  1  1 1 0.000000 1", "# GRID: SqrGrid", "#"]
    for k, (a, b, c) in enumerate(angles_rad):
        lines.append(f"  {a:.7f}   {b:.7f}   {c:.7f}      {k:.5f}      0.00000 1560.5  0.825  1   1  1.071")
    path.write_text("\n".join(lines) + "\n")


def grain_matrices(folder):
    table = np.loadtxt(folder / "ORIENTATIONS.TXT", comments="#", ndmin=2)
    grains = table[table[:, 1] == 0]
    # scipy's intrinsic ZXZ of the Bunge angles is crystal -> sample, g^T.
    return Rotation.from_euler("ZXZ", grains[:, 5:8], degrees=True).as_matrix().transpose(0, 2, 1)


# Every right-handed frame of the map's axes: RD any of the six signed axes, ND any of the four
# perpendicular to it.
SIGNED = ["x", "y", "z", "-x", "-y", "-z"]
FRAMES = [(rd, nd) for rd in SIGNED for nd in SIGNED if rd.lstrip("-") != nd.lstrip("-")]


@pytest.mark.parametrize("rd,nd", FRAMES)
def test_frame_options_give_g_times_m_transpose(tmp_path, rd, nd):
    rng = np.random.default_rng(22)
    rotations = Rotation.random(40, random_state=rng)
    # Bunge angles of g: scipy's ZXZ of g^T.
    angles = rotations.as_euler("ZXZ")
    angles = np.mod(angles, 2 * math.pi)
    write_ang(tmp_path / "map.ang", angles)
    files = tmp_path / "run"
    files.mkdir()
    result = subprocess.run([TEXPOLE, "--grains", str(tmp_path / "map.ang"), "--rd", rd, "--nd", nd,
                             "--orientations-only"], input=ANSWERS.encode(), cwd=files,
                            capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    assert b"40 points, 40 used, 0 not indexed" in result.stderr
    assert sorted(p.name for p in files.iterdir()) == ["ORIENTATIONS.TXT"]

    r, n = axis(rd), axis(nd)
    M = np.array([r, np.cross(n, r), n])
    g = Rotation.from_euler("ZXZ", np.round(angles, 7)).as_matrix().transpose(0, 2, 1)
    expected = g @ M.T
    got = grain_matrices(files)
    assert got.shape == expected.shape
    # ORIENTATIONS.TXT holds the angles to 6 decimals of a degree.
    assert np.abs(got - expected).max() < 1e-5


def test_rd_and_nd_that_are_not_perpendicular_are_refused(tmp_path):
    write_ang(tmp_path / "map.ang", [(0.1, 0.2, 0.3)])
    result = subprocess.run([TEXPOLE, "--grains", str(tmp_path / "map.ang"), "--rd", "z", "--nd", "-z"],
                            input=ANSWERS.encode(), cwd=tmp_path, capture_output=True, check=False)
    assert result.returncode == 2
    assert b"RD and ND must be perpendicular" in result.stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == ["map.ang"]
