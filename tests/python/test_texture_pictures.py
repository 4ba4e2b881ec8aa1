"""twinplot odf and components checked from outside: the ODF of ORIENTATIONS.TXT summed
straight from its formula with scipy's rotation groups against `twinplot odf --data`, and the
component fractions counted row by row against `twinplot components --data`, on real runs.

TEXPOLE_EXE and TWINPLOT_EXE name the programs under test."""

import sys
from math import gamma, lgamma, log, pi, sqrt, exp
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).parent))
from texture_runs import run_texpole, run_twinplot  # noqa: E402

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"


def answers(texture, scatter, grains, fractions):
    lines = ["1", str(texture)] + ([str(scatter)] if texture != 0 else [])
    lines += ["1", "111", str(grains), str(len(fractions))] + [str(f) for f in fractions] + ["Y"]
    return "\n".join(lines) + "\n"


def rows_of(folder):
    rows = np.loadtxt(folder / "ORIENTATIONS.TXT", comments="#")
    return rows[:, 0].astype(int), rows[:, 1].astype(int), rows[:, 4], rows[:, 5:8]


def rotations(angles):
    """scipy's rotations of g^T, g the file's sample -> crystal matrix of Bunge angles."""
    return Rotation.from_euler("ZXZ", angles, degrees=True)


def equivalent_quaternions(angles):
    """Every s g t of each orientation, the cube's 24 rotations s and the sample's four t, in
    the g^T form t^T g^T s^T; quaternions of shape (n * 96, 4)."""
    r = rotations(angles)
    cubic = Rotation.create_group("O")
    sample = Rotation.create_group("D2")
    out = []
    for t in sample:
        for s in cubic:
            out.append((t.inv() * r * s.inv()).as_quat())
    return np.concatenate(out)


def odf_exact(angles, weights, points, halfwidth):
    """f at the points by the formula, cos(w / 2) = |q . q'|, every equivalent."""
    kappa = -log(2.0) / (2.0 * log(np.cos(np.radians(halfwidth) / 2.0)))
    c = exp(0.5 * log(pi) + lgamma(kappa + 2.0) - lgamma(kappa + 0.5))
    q = equivalent_quaternions(angles)
    w = np.tile(weights, 96)
    p = rotations(points).as_quat()
    f = np.empty(len(p))
    for start in range(0, len(p), 256):
        dots = np.abs(p[start:start + 256] @ q.T).clip(0.0, 1.0)
        f[start:start + 256] = (dots ** (2.0 * kappa)) @ w
    return c * f / (weights.sum() * 96.0)


def read_odf_data(text):
    header = [line for line in text.splitlines() if line.startswith("#")]
    grid = np.array([[float(x) for x in line.split()] for line in text.splitlines()
                     if line and not line.startswith("#")])
    return header, grid


RUNS = {
    "copper": (answers(4, 10, 150, [0.1, 0.1, 0.1]), ()),
    "goss": (answers(2, 10, 150, [0.2, 0.1]), ()),
    "grains": ((EXAMPLES / "grains-tension-111.txt").read_text(),
               ("--grains", str(EXAMPLES / "grain-lists" / "copper-brass-300.txt"))),
}


@pytest.mark.parametrize("name", sorted(RUNS))
def test_odf_against_the_formula(tmp_path, name):
    text, arguments = RUNS[name]
    folder = run_texpole(tmp_path / name, text, arguments)
    console, data = run_twinplot(folder, "odf")
    header, grid = read_odf_data(data)
    assert any("half-width 10.00" in line for line in header)
    _, _, weight, angles = rows_of(folder)
    kept = weight > 0.0
    exact = odf_exact(angles[kept], weight[kept], grid[:, :3], 10.0)
    assert np.max(np.abs(exact - grid[:, 3])) < 0.02 * exact.max()
    # J by the midpoint rule on the Euler box 0..90 cubed (three whole copies of orientation
    # space), 6 degrees a step.
    mid = (np.arange(15) + 0.5) * 6.0
    p1, P, p2 = np.meshgrid(mid, mid, mid, indexing="ij")
    box = np.stack([p1.ravel(), P.ravel(), p2.ravel()], axis=1)
    f = odf_exact(angles[kept], weight[kept], box, 10.0)
    sine = np.sin(np.radians(box[:, 1]))
    j_exact = (f * f * sine).sum() / sine.sum()
    j = float(console.split("texture index J = ")[1].split()[0])
    assert abs(j - j_exact) < 0.03 * j_exact, (j, j_exact)


COMPONENTS = [("Cube", (0, 0, 0)), ("Goss", (0, 45, 0)), ("Brass", (35.26439, 45, 0)),
              ("Copper", (90, 35.26439, 45)), ("S", (58.98, 36.70, 63.43)),
              ("Rotated cube", (45, 0, 0))]
NORMALS = np.array([[1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]]) / sqrt(3.0)


def smallest_angles(angles, centre):
    """Per orientation, the smallest angle in degrees to the centre (a Rotation of g^T) over
    the 96 equivalents."""
    q = equivalent_quaternions(angles).reshape(96, len(angles), 4)
    c = centre.as_quat()
    dots = np.abs(q @ c).max(axis=0).clip(0.0, 1.0)
    return np.degrees(2.0 * np.arccos(dots))


def component_centres():
    """name -> list of centres as Rotations of g^T; the twins: g turned 180 degrees about a
    {111} normal m of the crystal, (T_m g)^T = g^T T_m, less those equivalent to X."""
    centres = {}
    for name, angles in COMPONENTS:
        centres[name] = [rotations([angles])[0]]
    for name, _ in COMPONENTS[:4]:
        x = centres[name][0]
        twins = []
        for m in NORMALS:
            twin = x * Rotation.from_rotvec(pi * m)
            if smallest_angles(twin.as_euler("ZXZ", degrees=True)[None, :], x)[0] > 0.01:
                twins.append(twin)
        centres[name + " twin"] = twins
    return centres


def test_overlapping_components_count_the_rows(tmp_path):
    folder = run_texpole(tmp_path / "copper", answers(4, 10, 1000, [0.15, 0.15, 0.15]))
    _, data = run_twinplot(folder, "components", "--overlap")
    table = {line.split("\t")[0]: [float(x) for x in line.split("\t")[1:]]
             for line in data.splitlines() if not line.startswith("#")}
    grain, variant, weight, angles = rows_of(folder)
    # before: each grain at its variant-0 orientation with the sum of its rows' weights
    firsts = variant == 0
    whole = np.bincount(grain, weights=weight)[grain[firsts]]
    after_rows = weight > 0.0
    parts = {"before": (angles[firsts], whole), "after": (angles[after_rows], weight[after_rows])}
    inside_any = {key: np.zeros(len(w), bool) for key, (_, w) in parts.items()}
    for name, centres in component_centres().items():
        for column, key in enumerate(["before", "after"]):
            a, w = parts[key]
            inside = np.zeros(len(a), bool)
            for centre in centres:
                inside |= smallest_angles(a, centre) <= 15.0
            inside_any[key] |= inside
            share = 100.0 * w[inside].sum() / w.sum()
            assert abs(table[name][column] - share) <= 0.01, (name, key, table[name], share)
    for column, key in enumerate(["before", "after"]):
        _, w = parts[key]
        assert abs(table["none"][column] - 100.0 * w[~inside_any[key]].sum() / w.sum()) <= 0.01
    # Copper at 10 degrees of scatter lies wholly within 15 degrees: after twinning 1 - 0.45 of
    # it is left, and the twins on Copper's three planes off RD are the Copper twin.
    assert table["Copper"] == [100.0, 55.0]
    assert abs(table["Copper twin"][1] - 45.0) < 0.01
