"""texpole --orientations checked from outside: the orientations of ORIENTATIONS.TXT, built
with scipy from the file's Bunge angles, against the ideal components, the twin relation, the
driving forces and the folded Euler-angle files, on real runs; and the 26 classic files and the
console unchanged by the flag.

TEXPOLE_EXE names the program under test."""

import os
import subprocess
from pathlib import Path

import pytest

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

TEXPOLE = os.environ.get("TEXPOLE_EXE", "texpole")

# Twin planes of systems 1..12 (three a plane) and their shear directions, crystal axes.
PLANES = np.repeat(np.array([[1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]]), 3, axis=0)
SHEARS = np.array([[1, 1, -2], [1, -2, 1], [-2, 1, 1], [1, 2, -1], [1, -1, 2], [-2, -1, -1],
                   [-1, -2, -1], [-1, 1, 2], [2, 1, -1], [-1, -1, -2], [-1, 2, 1], [2, -1, 1]])
H = PLANES / np.sqrt(3.0)
U = SHEARS / np.sqrt(6.0)

# Ideal components as (d along RD, n along ND).
CUBE = ([1, 0, 0], [0, 0, 1])
GOSS = ([0, 0, 1], [1, 1, 0])
BRASS_FIRST = ([1, 1, -2], [1, -1, 0])
BRASS_SECOND = ([1, 1, 2], [1, -1, 0])
COPPER = ([1, 1, -1], [1, 1, 2])

# The degrees per radian of the folded files: 180/3.1416 in single precision.
K = float(np.float32(180.0 / 3.1416))


def answers(loading, texture, scatter, euler, family, grains, fractions):
    """The dialogue: loading "tension", "compression" or the six asked tensor components."""
    if loading == "tension":
        lines = ["1"]
    elif loading == "compression":
        lines = ["2"]
    else:
        lines = ["3"] + [str(x) for x in loading] + ["Y"]
    lines.append(str(texture))
    if texture != 0:
        lines.append(str(scatter))
    lines += [str(euler), str(family), str(grains), str(len(fractions))]
    lines += [str(f) for f in fractions] + ["Y"]
    return "\n".join(lines) + "\n"


def tensor_of(loading):
    """The sample-frame tensor (axis 2 = d x n) of the six asked components 1, 2, 3, 5, 6, 9."""
    t11, t12, t13, t22, t23, t33 = loading
    return np.array([[t11, t12, t13], [t12, t22, t23], [t13, t23, t33]], dtype=float)


# name: (loading, texture, scatter, Euler space, family, grains, fractions, ideal components)
RUNS = {
    "copper-tension-0": ("tension", 4, 0, 1, 111, 5, [0.1, 0.1, 0.1], [COPPER]),
    "mixed-compression-0": ("compression", 5, 0, 1, 100, 200, [0.2, 0.1],
                            [CUBE, GOSS, BRASS_SECOND, COPPER]),
    "brass-tension-0": ("tension", 3, 0, 1, 110, 100, [0.3], [BRASS_FIRST, BRASS_SECOND]),
    "goss-tension-0": ("tension", 2, 0, 1, 111, 3, [0.2, 0.1], [GOSS]),
    "copper-tension-10": ("tension", 4, 10, 1, 111, 1000, [0.1, 0.1, 0.1], None),
    "random-tension": ("tension", 0, 0, 1, 110, 1000, [0.1, 0.1, 0.1], None),
    "cold-rolling-compression-15": ("compression", 8, 15, 1, 111, 1000, [0.25], None),
    "brass-tensor-10": ((1, 0.5, 0, 0, 0.3, -1), 3, 10, 1, 100, 1000, [0.1, 0.1], None),
    "random-tensor": ((1, 0, 0, 0, 0, -1), 0, 0, 1, 100, 500, [0.1, 0.1, 0.1], None),
    "goss-tension-section": ("tension", 2, 10, 2, 111, 500, [0.2, 0.1], None),
}


def run_texpole(folder, text, arguments):
    folder.mkdir()
    result = subprocess.run([TEXPOLE, *arguments], input=text.encode(), cwd=folder,
                            capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout


class Run:
    """One run with --orientations and the same run without it."""

    def __init__(self, name, root):
        setup = RUNS[name]
        self.loading, self.texture, self.scatter, self.euler = setup[:4]
        self.fractions = setup[6]
        self.ideal = setup[7]
        text = answers(*setup[:7])
        self.folder = root / "with"
        self.plain = root / "without"
        self.out = run_texpole(self.folder, text, ["--orientations"])
        self.plain_out = run_texpole(self.plain, text, [])
        table = np.loadtxt(self.folder / "ORIENTATIONS.TXT", comments="#", ndmin=2)
        assert table.shape[1] == 8 and table.shape[0] % 13 == 0
        self.rows = table.reshape(-1, 13, 8)
        self.grains = self.rows.shape[0]
        # Crystal -> sample, per grain and variant.
        self.rotations = Rotation.from_euler("ZXZ", table[:, 5:8], degrees=True)
        self.matrices = self.rotations.as_matrix().reshape(-1, 13, 3, 3)


@pytest.fixture(scope="module", params=sorted(RUNS))
def run(request, tmp_path_factory):
    return Run(request.param, tmp_path_factory.mktemp(request.param))


def test_classic_files_and_console_do_not_change(run):
    names = sorted(p.name for p in run.plain.iterdir())
    assert len(names) == 26
    assert sorted(p.name for p in run.folder.iterdir()) == sorted(names + ["ORIENTATIONS.TXT"])
    for name in names:
        assert (run.folder / name).read_bytes() == (run.plain / name).read_bytes(), name
    assert run.out == run.plain_out


def test_columns_ranges_and_weights(run):
    rows = run.rows
    grains = run.grains
    assert (rows[:, :, 0] == np.arange(1, grains + 1)[:, None]).all()
    assert (rows[:, :, 1] == np.arange(13)).all()
    assert (rows[:, 0, 2] == 0).all() and (rows[:, 0, 3] == 0).all()
    # Each grain's twelve variants are the twelve systems, in non-increasing force.
    assert (np.sort(rows[:, 1:, 2], axis=1) == np.arange(1, 13)).all()
    assert (np.diff(rows[:, 1:, 3], axis=1) <= 1e-6).all()
    f = np.array(run.fractions)
    expected = np.concatenate([[1 - f.sum()], f, np.zeros(12 - len(f))])
    assert np.allclose(rows[:, :, 4], expected, atol=1e-6)
    assert np.allclose(rows[:, :, 4].sum(axis=1), 1.0, atol=1e-5)
    phi1, Phi, phi2 = rows[:, :, 5], rows[:, :, 6], rows[:, :, 7]
    assert np.isfinite(rows).all()
    assert ((0 <= phi1) & (phi1 < 360) & (0 <= phi2) & (phi2 < 360)).all()
    assert ((0 <= Phi) & (Phi <= 180)).all()
    assert (phi2[(Phi == 0) | (Phi == 180)] == 0).all()


def test_ideal_components_at_zero_scatter(run):
    if run.ideal is None:
        pytest.skip("scattered or random grains")
    rd = run.matrices[:, 0, 0, :]  # the crystal direction along RD: row 1 of crystal -> sample
    nd = run.matrices[:, 0, 2, :]
    for g in range(run.grains):
        matches = [np.allclose(rd[g], np.array(d) / np.linalg.norm(d), atol=1e-6)
                   and np.allclose(nd[g], np.array(n) / np.linalg.norm(n), atol=1e-6)
                   for d, n in run.ideal]
        assert any(matches), (g + 1, rd[g], nd[g])


def test_twins_are_the_grain_turned_about_their_twin_plane(run):
    systems = run.rows[:, 1:, 2].astype(int) - 1
    grain = Rotation.from_matrix(np.repeat(run.matrices[:, 0], 12, axis=0))
    twin = Rotation.from_matrix(run.matrices[:, 1:].reshape(-1, 3, 3))
    # Crystal -> sample of the twin: the grain's after the 180 degree turn about h (crystal axes).
    turned = grain * Rotation.from_rotvec(np.pi * H[systems.ravel()])
    assert ((turned.inv() * twin).magnitude() < 1e-6).all()
    # With cubic symmetry the misorientation is 60 degrees about a <111>: Sigma 3.
    misorientation = grain.inv() * twin
    cubic = Rotation.create_group("O")
    candidates = [c * misorientation for c in cubic]
    angles = np.stack([c.magnitude() for c in candidates])
    best = angles.argmin(axis=0)
    assert np.allclose(np.degrees(angles.min(axis=0)), 60.0, atol=1e-5)
    axes = np.stack([c.as_rotvec() for c in candidates])[best, np.arange(best.size)]
    axes /= np.linalg.norm(axes, axis=1)[:, None]
    assert np.allclose(np.abs(axes), 1 / np.sqrt(3), atol=1e-6)


def test_forces_from_the_orientations(run):
    systems = run.rows[:, 1:, 2].astype(int) - 1
    h, u = H[systems], U[systems]
    sample_to_crystal = np.swapaxes(run.matrices[:, 0], 1, 2)
    if isinstance(run.loading, tuple):
        # The tensor is given with axis 2 = d x n = -TD.
        flip = np.diag([1.0, -1.0, 1.0])
        stress = flip @ tensor_of(run.loading) @ flip
        crystal = sample_to_crystal @ stress @ np.swapaxes(sample_to_crystal, 1, 2)
        forces = np.einsum("gvi,gij,gvj->gv", u, crystal, h)
    else:
        code = 1.0 if run.loading == "tension" else -1.0
        axis = sample_to_crystal[:, :, 0]  # RD, the loading axis
        forces = code * np.einsum("gi,gvi->gv", axis, h) * np.einsum("gi,gvi->gv", axis, u)
    assert np.allclose(run.rows[:, 1:, 3], forces, atol=2e-6)


def folded_angles(crystal_to_sample):
    """Phi, phi1, phi2 by the formulas and the fold of the Euler-angle files."""
    u, w = crystal_to_sample[..., 0, :], crystal_to_sample[..., 2, :]
    fold = lambda a: np.where(a > 90.0, 180.0 - a, a)
    ring = w[..., 0] ** 2 + w[..., 1] ** 2
    with np.errstate(invalid="ignore", divide="ignore"):
        Phi = K * np.arccos(np.clip(w[..., 2], -1, 1))
        phi2 = K * np.arccos(np.clip(w[..., 1] / np.sqrt(ring), -1, 1))
        inner = 1.0 - u[..., 2] ** 2 / ring
        phi1 = K * np.arccos(np.sqrt(np.clip(inner, 0, 1)))
    # Away from the edges: sample axis 3 near a cube axis (0/0) and phi1 near 90 (sqrt of ~0).
    clear = (ring > 1e-3) & (inner > 1e-3)
    return np.stack([fold(Phi), fold(phi1), fold(phi2)], axis=-1), clear


def test_folded_files_follow_from_the_orientations(run):
    if run.euler != 1:
        pytest.skip("the 45 section keeps a file's own records only")
    names = ["PHIS-MATRIX.TXT"] + [f"PHIS-TWIN-{n:02d}.TXT" for n in range(1, 13)]
    written = np.stack([np.genfromtxt(run.folder / name, ndmin=2) for name in names], axis=1)
    assert written.shape == (run.grains, 13, 3)
    # The files take a twin's frame as the mirror image of the grain's, whose axes are minus
    # those of the turned lattice; with 180/3.1416 for 180/pi the fold tells the two apart.
    sense = np.where(np.arange(13) == 0, 1.0, -1.0)[None, :, None, None]
    computed, clear = folded_angles(sense * run.matrices)
    clear &= np.isfinite(written).all(axis=2)
    assert clear.mean() > 0.4  # the check is not left with the edges only
    assert np.allclose(computed[clear], written[clear], atol=2e-4)
