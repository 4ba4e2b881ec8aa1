"""twinplot compare checked from outside: a texture against itself (difference 0, correlation
1), against a random texture (correlation near 0, difference J - 1), and a run's texture before
twinning against after it, where the ODFs are summed straight from their formula with scipy's
rotation groups and integrated over the Euler box on a grid of our own.

TEXPOLE_EXE and TWINPLOT_EXE name the programs under test."""

import os
import re
import subprocess
from math import exp, lgamma, log, pi

import pytest

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

TEXPOLE = os.environ.get("TEXPOLE_EXE", "texpole")
TWINPLOT = os.environ.get("TWINPLOT_EXE", "twinplot")


def copper_run(folder, grains, fraction=0.15):
    folder.mkdir()
    answers = f"1\n4\n10\n1\n111\n{grains}\n3\n{fraction}\n{fraction}\n{fraction}\nY\n"
    result = subprocess.run([TEXPOLE, "--orientations-only"], input=answers.encode(), cwd=folder,
                            capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return folder


def compare(cwd, *arguments):
    """The texture difference, the correlation and J of A, from standard output."""
    result = subprocess.run([TWINPLOT, "compare", *map(str, arguments), "-o", "compare.png",
                             "--force"], cwd=cwd, capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
    difference = float(re.search(r"texture difference: (\S+)", result.stdout)[1])
    correlation = float(re.search(r"correlation: (\S+)", result.stdout)[1])
    j = float(re.search(r"texture index J: A (\S+),", result.stdout)[1])
    return difference, correlation, j


def odf(angles, weights, points, halfwidth=10.0):
    """f = sum_i w_i / W (1 / 96) sum_{s, t} C cos^{2 kappa}(omega(p, s g_i t) / 2), the cube's 24
    rotations s and the sheet's four t; cos(omega / 2) = |q . q'|. C normalises the kernel over
    the rotation group (density (2 / pi) sin^2(omega / 2))."""
    kappa = -log(2.0) / (2.0 * log(np.cos(np.radians(halfwidth) / 2.0)))
    c = exp(0.5 * log(pi) + lgamma(kappa + 2.0) - lgamma(kappa + 0.5))
    g = Rotation.from_euler("ZXZ", angles, degrees=True)  # g^T of the file's g
    cube, sheet = Rotation.create_group("O"), Rotation.create_group("D2")
    q = np.concatenate([(t.inv() * g * s.inv()).as_quat() for t in sheet for s in cube])
    w = np.tile(weights, 96)
    p = Rotation.from_euler("ZXZ", points, degrees=True).as_quat()
    f = np.empty(len(p))
    for start in range(0, len(p), 128):
        dots = np.abs(p[start:start + 128] @ q.T).clip(0.0, 1.0)
        f[start:start + 128] = (dots ** (2.0 * kappa)) @ w
    return c * f / (weights.sum() * 96.0)


def euler_box(side=16):
    """Midpoints of phi1, Phi, phi2 in 0..90 degrees (three copies of orientation space under
    the cube's and the sheet's symmetry) and the weights sin Phi of the invariant measure."""
    step = 90.0 / side
    axis = (np.arange(side) + 0.5) * step
    p1, P, p2 = np.meshgrid(axis, axis, axis, indexing="ij")
    points = np.column_stack([p1.ravel(), P.ravel(), p2.ravel()])
    return points, np.sin(np.radians(points[:, 1]))


def rows(folder):
    table = np.loadtxt(folder / "ORIENTATIONS.TXT", comments="#")
    return table[:, 0].astype(int), table[:, 1].astype(int), table[:, 4], table[:, 5:8]


def test_a_texture_against_itself(tmp_path):
    run = copper_run(tmp_path / "run", 2000)
    difference, correlation, _ = compare(tmp_path, run, run / "ORIENTATIONS.TXT")
    assert difference == pytest.approx(0.0, abs=1e-12)
    assert correlation == pytest.approx(1.0, abs=1e-12)


def test_against_a_random_texture_the_difference_is_j_minus_one(tmp_path):
    run = copper_run(tmp_path / "run", 2000)
    rng = np.random.default_rng(8)
    random = Rotation.random(400000, random_state=rng).inv().as_euler("ZXZ", degrees=True) % 360
    np.savetxt(tmp_path / "random.txt", random, fmt="%.4f")
    difference, correlation, j = compare(tmp_path, run, "random.txt")
    # A random texture's f varies by its sampling noise alone, which is smooth on the kernel's
    # scale: its correlation with any f is of the order of one over the root of the few tens of
    # kernel-wide cells of orientation space, whatever the number of orientations.
    assert abs(correlation) < 0.5
    assert difference == pytest.approx(j - 1.0, rel=0.02)


def test_before_against_after_matches_the_kernel_sum(tmp_path):
    run = copper_run(tmp_path / "run", 200, fraction=0.2)
    grain, variant, weight, angles = rows(run)
    before_rows = variant == 0
    # Each grain whole at its own orientation: the sum of its rows' weights.
    before_weight = np.bincount(grain, weights=weight)[grain[before_rows]]
    points, measure = euler_box()
    f_before = odf(angles[before_rows], before_weight, points)
    after = weight > 0
    f_after = odf(angles[after], weight[after], points)
    expected_difference = np.sum((f_before - f_after) ** 2 * measure) / measure.sum()
    mean_b = np.sum(f_before * measure) / measure.sum()
    mean_a = np.sum(f_after * measure) / measure.sum()
    covariance = np.sum((f_before - mean_b) * (f_after - mean_a) * measure)
    expected_correlation = covariance / np.sqrt(np.sum((f_before - mean_b) ** 2 * measure) *
                                                np.sum((f_after - mean_a) ** 2 * measure))
    difference, correlation, _ = compare(tmp_path, run, run, "--part-a", "before", "--part-b", "after")
    assert difference == pytest.approx(expected_difference, rel=0.02)
    assert correlation == pytest.approx(expected_correlation, rel=0.02)
