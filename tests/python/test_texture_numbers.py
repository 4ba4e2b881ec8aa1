"""The numbers a paper prints, checked from outside with scipy's rotation groups: the component
rows of `twinplot components` (each orientation to the nearest centre within the radius) on a
drawn, a listed and a mapped run; the maximum of the ODF against an independent search of the
kernel sum; the fibres against the kernel sum along their paths.

TEXPOLE_EXE and TWINPLOT_EXE name the programs under test."""

import sys
from math import atan, degrees, exp, lgamma, log, pi, sqrt
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).parent))
from texture_runs import run_texpole, run_twinplot  # noqa: E402

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation
optimize = pytest.importorskip("scipy.optimize")

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
CUBIC = Rotation.create_group("O")
SHEET = Rotation.create_group("D2")
THIRD = degrees(atan(1.0 / sqrt(2.0)))
IDEAL = [("Cube", (0, 0, 0)), ("Goss", (0, 45, 0)), ("Brass", (THIRD, 45, 0)),
         ("Copper", (90, THIRD, 45)), ("S", (58.98, 36.70, 63.43)), ("Rotated cube", (45, 0, 0))]
NORMALS = np.array([[1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]]) / sqrt(3.0)


def drawn_answers(texture, scatter, grains, fractions):
    lines = ["1", str(texture), str(scatter), "1", "111", str(grains), str(len(fractions))]
    return "\n".join(lines + [str(f) for f in fractions] + ["Y"]) + "\n"


RUNS = {
    "drawn": lambda tmp: run_texpole(tmp / "drawn", drawn_answers(4, 10, 1500, [0.15] * 3)),
    "listed": lambda tmp: run_texpole(
        tmp / "listed", (EXAMPLES / "grains-tension-111.txt").read_text(),
        ("--grains", str(EXAMPLES / "grain-lists" / "copper-brass-300.txt"))),
    "mapped": lambda tmp: run_texpole(
        tmp / "mapped", (EXAMPLES / "map-ang-tension-111.txt").read_text(),
        ("--grains", str(EXAMPLES / "grain-maps" / "nickel-map.ang"))),
}


def parts_of(folder):
    """(angles, weights) before twinning (each grain at its own orientation with the sum of its
    rows' weights) and after (every row of weight above 0)."""
    rows = np.loadtxt(folder / "ORIENTATIONS.TXT", comments="#", ndmin=2)
    grain, variant, weight, angles = rows[:, 0].astype(int), rows[:, 1].astype(int), rows[:, 4], rows[:, 5:8]
    firsts = variant == 0
    whole = np.bincount(grain, weights=weight)[grain[firsts]]
    kept = weight > 0.0
    return {"before": (angles[firsts], whole), "after": (angles[kept], weight[kept])}


def as_rotations(angles):
    """scipy's rotations of g^T, g the sample -> crystal matrix of the Bunge angles."""
    return Rotation.from_euler("ZXZ", np.atleast_2d(angles), degrees=True)


def equivalents(angles, sheet=True):
    """Quaternions of every t^T g^T s^T, shape (|S||T|, n, 4)."""
    r = as_rotations(angles)
    turns = SHEET if sheet else Rotation.identity(1)
    return np.stack([(t.inv() * r * s.inv()).as_quat() for t in turns for s in CUBIC])


def angle_to(angles, centre):
    q = equivalents(angles)
    dots = np.abs(q @ centre.as_quat().ravel()).max(axis=0).clip(0.0, 1.0)
    return np.degrees(2.0 * np.arccos(dots))


def nearest_rows():
    """(name, centre) of the ideal components, then each twin orientation of Cube, Goss, Brass
    and Copper distinct under the symmetry, in the order of the planes."""
    rows = [(name, as_rotations(a)[0]) for name, a in IDEAL]
    for name, a in IDEAL[:4]:
        parent = as_rotations(a)[0]
        twins = []
        for m in NORMALS:
            twin = parent * Rotation.from_rotvec(pi * m)
            at = twin.as_euler("ZXZ", degrees=True)
            if angle_to(at, parent)[0] < 0.01 or any(angle_to(at, t)[0] < 0.01 for t in twins):
                continue
            twins.append(twin)
        rows += [(f"{name} twin {k + 1}", t) for k, t in enumerate(twins)]
    return rows


def read_rows(data):
    return [(line.split("\t")[0], [float(x) for x in line.split("\t")[1:]])
            for line in data.splitlines() if line and not line.startswith("#")]


@pytest.mark.parametrize("kind", sorted(RUNS))
def test_each_orientation_counts_once_for_its_nearest_centre(tmp_path, kind):
    folder = RUNS[kind](tmp_path)
    _, data = run_twinplot(folder, "components")
    table = read_rows(data)
    rows = nearest_rows()
    assert len(table) == len(rows) + 1 and table[-1][0] == "none"
    for column, (angles, weights) in enumerate(parts_of(folder).values()):
        distance = np.stack([angle_to(angles, centre) for _, centre in rows])
        nearest = np.where(distance.min(axis=0) <= 15.0, distance.argmin(axis=0), -1)
        for k, (name, values) in enumerate(table):
            assert name.startswith(rows[k][0] if k < len(rows) else "none")
            share = 100.0 * weights[nearest == (k if k < len(rows) else -1)].sum() / weights.sum()
            assert abs(values[column] - share) <= 0.01, (kind, name, column, values, share)
        assert abs(sum(values[column] for _, values in table) - 100.0) <= 0.01


def kappa_of(halfwidth):
    return -log(2.0) / (2.0 * log(np.cos(np.radians(halfwidth) / 2.0)))


def exact_odf(angles, weights, kappa):
    """f(g) = sum_i w_i / W (1/96) sum_{s,t} C cos^{2 kappa}(omega / 2), at Rotations of g^T."""
    c = exp(0.5 * log(pi) + lgamma(kappa + 2.0) - lgamma(kappa + 0.5))
    q = equivalents(angles).reshape(-1, 4)
    w = np.tile(weights, 96) / (96.0 * weights.sum())

    def f(points):
        p = points.as_quat().reshape(-1, 4)
        values = np.empty(len(p))
        for start in range(0, len(p), 64):
            dots = np.abs(p[start:start + 64] @ q.T).clip(0.0, 1.0)
            values[start:start + 64] = c * ((dots ** (2.0 * kappa)) @ w)
        return values
    return f


def search_maximum(f):
    """A coarse pass over the Euler box at 7.5 degrees, then Nelder-Mead from its best points."""
    axis = np.arange(0.0, 91.0, 7.5)
    grid = np.array(np.meshgrid(axis, axis, axis, indexing="ij")).reshape(3, -1).T
    values = f(as_rotations(grid))
    best = (0.0, None)
    for start in grid[np.argsort(values)[-6:]]:
        result = optimize.minimize(lambda a: -f(as_rotations(a))[0], start, method="Nelder-Mead",
                                   options={"xatol": 0.01, "fatol": 1e-6})
        if -result.fun > best[0]:
            best = (-result.fun, result.x)
    return best


def printed_maximum(console):
    line = next(x for x in console.splitlines() if x.startswith("maximum f = "))
    value = float(line.split()[3])
    at = [float(x) for x in line.split("(")[1].split(")")[0].split(",")]
    return value, at


@pytest.mark.parametrize("kind", ["drawn", "mapped"])
def test_the_odf_maximum_is_that_of_the_whole_space(tmp_path, kind):
    folder = RUNS[kind](tmp_path)
    for part, arguments in (("before", ("--before",)), ("after", ())):
        angles, weights = parts_of(folder)[part]
        console, _ = run_twinplot(folder, "odf", *arguments)
        value, at = printed_maximum(console)
        f = exact_odf(angles, weights, kappa_of(10.0))
        true_value, _ = search_maximum(f)
        assert abs(value - true_value) <= 0.005 * true_value, (part, value, true_value)
        assert all(0.0 <= x <= 90.0 for x in at)
        # The printed point: the kernel sum there within 0.5 % of the maximum, or within 1
        # degree of such a point.
        assert f(as_rotations(at))[0] >= (1.0 - 0.005) * true_value or any(
            f(as_rotations(at) * Rotation.from_rotvec(np.radians(1.0) * axis))[0]
            >= (1.0 - 0.005) * true_value for axis in np.eye(3)), (part, at)


def test_the_fibres_are_the_kernel_sum_along_their_paths(tmp_path):
    folder = RUNS["drawn"](tmp_path)
    _, data = run_twinplot(folder, "fibres")
    rows = [line.split() for line in data.splitlines() if line and not line.startswith("#")]
    parts = parts_of(folder)
    kappa = kappa_of(10.0)
    for column, part in ((2, "before"), (3, "after")):
        f = exact_odf(*parts[part], kappa)
        points, printed = [], []
        for row in rows:
            fibre, position = row[0], float(row[1])
            if fibre == "alpha":
                points.append((position, 45.0, 0.0))
            elif fibre == "tau":
                points.append((90.0, position, 45.0))
            else:  # beta: the position found is printed after the values
                points.append((float(row[4 + 2 * (column - 2)]), float(row[5 + 2 * (column - 2)]), position))
            printed.append(float(row[column]))
        exact = f(as_rotations(np.array(points)))
        assert np.max(np.abs(exact - np.array(printed))) <= 0.01 * exact.max(), part
