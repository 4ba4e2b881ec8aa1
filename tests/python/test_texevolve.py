"""texevolve checked from outside: its Taylor factors and orientations against the independent
solution of taylor_reference.py, and its textures against the classic results of the model
(random texture in tension and in rolling, single crystals, twinning in rolling), from the
files it writes.

TEXEVOLVE_EXE names the program under test."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

sys.path.insert(0, str(Path(__file__).parent))
import taylor_reference as ref  # noqa: E402

TEXEVOLVE = os.environ.get("TEXEVOLVE_EXE", "texevolve")


def run(folder, *options):
    folder.mkdir(parents=True, exist_ok=True)
    result = subprocess.run([TEXEVOLVE, *options], cwd=folder, capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    return result


def evolution(folder):
    """The rows of EVOLUTION.TXT as a dict of columns."""
    rows = np.loadtxt(folder / "EVOLUTION.TXT", comments="#", ndmin=2)
    names = ["step", "strain", "M", "slip", "twin", "twin_shear", "twin_fraction", "reoriented"]
    return {name: rows[:, k] for k, name in enumerate(names)}


def grains_of(folder, name="ORIENTATIONS.TXT"):
    rows = np.loadtxt(folder / name, comments="#", ndmin=2)
    return rows, ref.orientations(rows[:, 5:8])


# The cubic crystal's 24 rotations and the orthorhombic sample's 4, as matrices.
CUBIC = np.array([m for m in (np.array(p) @ s for p in
                  [[[1, 0, 0], [0, 1, 0], [0, 0, 1]], [[0, 1, 0], [0, 0, 1], [1, 0, 0]],
                   [[0, 0, 1], [1, 0, 0], [0, 1, 0]], [[0, 1, 0], [1, 0, 0], [0, 0, 1]],
                   [[1, 0, 0], [0, 0, 1], [0, 1, 0]], [[0, 0, 1], [0, 1, 0], [1, 0, 0]]]
                  for s in [np.diag(d) for d in
                            [(1, 1, 1), (1, 1, -1), (1, -1, 1), (-1, 1, 1),
                             (1, -1, -1), (-1, 1, -1), (-1, -1, 1), (-1, -1, -1)]])
                  if np.isclose(np.linalg.det(m), 1)], float)
SAMPLE = np.array([np.diag(d) for d in [(1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1)]],
                  float)


def ideal(plane, direction):
    """g of the ideal orientation (hkl)[uvw]: [uvw] along RD, (hkl) along ND."""
    nd = np.array(plane, float) / np.linalg.norm(plane)
    rd = np.array(direction, float) / np.linalg.norm(direction)
    return np.column_stack([rd, np.cross(nd, rd), nd])


COMPONENTS = {
    "Cube": ideal([0, 0, 1], [1, 0, 0]),
    "Goss": ideal([1, 1, 0], [0, 0, 1]),
    "Brass": ideal([1, 1, 0], [1, -1, 2]),
    "Copper": ideal([1, 1, 2], [1, 1, -1]),
    "S": ideal([1, 2, 3], [6, 3, -4]),
    "Rotated cube": ideal([0, 0, 1], [1, 1, 0]),
}


def component_volumes(g, weights):
    """The volume fraction nearest each component within 15 degrees (cubic crystal, orthorhombic
    sample symmetry), each orientation counted once."""
    names = list(COMPONENTS)
    angles = np.empty((len(g), len(names)))
    for k, name in enumerate(names):
        c = COMPONENTS[name]
        best = np.full(len(g), -1.0)
        for S in CUBIC:
            for T in SAMPLE:
                m = np.einsum("ij,gjk,kl->gil", S, g, T) @ c.T
                best = np.maximum(best, (np.trace(m, axis1=1, axis2=2) - 1) / 2)
        angles[:, k] = np.degrees(np.arccos(np.clip(best, -1, 1)))
    nearest = angles.argmin(1)
    inside = angles.min(1) <= 15.0
    total = weights.sum()
    return {name: weights[inside & (nearest == k)].sum() / total for k, name in enumerate(names)}


def rd_ipf_density(g, weights, directions, half_width_deg=10.0):
    """MRD of RD in crystal axes at the given crystal directions, by a kernel sum over the 48
    symmetric equivalents (a uniform texture is 1)."""
    kappa = np.log(2) / (1 - np.cos(np.radians(half_width_deg)))
    rd = g[:, :, 0]
    signs = np.array([[a, b, c] for a in (1, -1) for b in (1, -1) for c in (1, -1)], float)
    perms = [[0, 1, 2], [0, 2, 1], [1, 0, 2], [1, 2, 0], [2, 0, 1], [2, 1, 0]]
    equivalents = np.concatenate([rd[:, p] * s for p in perms for s in signs])
    w = np.tile(weights, 48) / (48 * weights.sum())
    mean_kernel = 2 * np.pi * (1 - np.exp(-2 * kappa)) / kappa / (4 * np.pi)
    out = []
    for h in directions:
        h = np.array(h, float) / np.linalg.norm(h)
        out.append((w * np.exp(kappa * (equivalents @ h - 1))).sum() / mean_kernel)
    return np.array(out)


@pytest.fixture(scope="module")
def random_texture(tmp_path_factory):
    folder = tmp_path_factory.mktemp("random")
    run(folder, "--random", "10000", "--strain", "0", "--no-twinning")
    return folder


@pytest.mark.parametrize("exponent", [20, 100])
def test_taylor_factor_of_a_random_texture(tmp_path, random_texture, exponent):
    run(tmp_path, "--random", "10000", "--strain", "0", "--no-twinning", "--rate-exponent",
        str(exponent))
    M = evolution(tmp_path)["M"][0]
    assert abs(M / 3.07 - 1) < 0.01
    _, g = grains_of(random_texture)
    independent = ref.taylor_factors(ref.Model(exponent), g).mean()
    assert abs(M / independent - 1) < 0.005
    # The same equations solved twice agree far closer than the check asks.
    assert abs(M - independent) < 1e-5


def test_single_crystals_in_tension_keep_their_orientation(tmp_path):
    # [001] and [111] along RD are stable; a grain between them turns (the test can fail).
    general = Rotation.from_euler("ZXZ", [20, 30, 10], degrees=True)
    g111 = ideal([1, -1, 0], [1, 1, 1])
    angles = [[0, 0, 0], Rotation.from_matrix(g111.T).as_euler("ZXZ", degrees=True),
              general.as_euler("ZXZ", degrees=True)]
    (tmp_path / "crystals.txt").write_text(
        "".join(" ".join(f"{a:.12f}" for a in row) + "\n" for row in angles))
    run(tmp_path, "--grains", "crystals.txt", "--strain", "0.3", "--no-twinning")
    _, g = grains_of(tmp_path)
    start = ref.orientations(np.array(angles))
    turn = ref.misorientation_deg(g, start)
    assert turn[0] < 0.5 and turn[1] < 0.5, turn
    assert turn[2] > 2.0, turn


@pytest.mark.parametrize("loading, grains, strain, steps",
                         [("tension", 200, 0.3, 30), ("shear", 100, 0.2, 20)])
def test_orientations_match_an_independent_integration(tmp_path, loading, grains, strain, steps):
    common = ["--random", str(grains), "--seed", "7", "--no-twinning", "--loading", loading]
    run(tmp_path / "start", *common, "--strain", "0")
    run(tmp_path / "end", *common, "--strain", str(strain), "--steps", str(steps))
    _, g0 = grains_of(tmp_path / "start")
    _, g = grains_of(tmp_path / "end")
    independent = ref.integrate(ref.Model(20), g0, strain, steps, loading)
    difference = ref.misorientation_deg(g, independent)
    assert difference.max() < 0.5
    # Six decimals of the angles in the file bound the agreement.
    assert difference.max() < 1e-3, difference.max()
    assert ref.misorientation_deg(g, g0).mean() > 3.0


def test_random_texture_in_tension_forms_the_111_and_100_fibre(tmp_path):
    run(tmp_path, "--random", "4000", "--strain", "0.5", "--no-twinning")
    rows, g = grains_of(tmp_path)
    at = rd_ipf_density(g, rows[:, 4], [[1, 1, 1], [0, 0, 1], [1, 0, 1]])
    assert at[2] <= 0.6, at
    # The maxima: over the standard triangle, the density peaks at [111] and at [001].
    grid = [[np.sin(p) * np.cos(a), np.sin(p) * np.sin(a), np.cos(p)]
            for p in np.radians(np.arange(0, 56, 2.5)) for a in np.radians(np.arange(0, 46, 5))
            if np.sin(p) * np.cos(a) <= np.cos(p) + 1e-9]
    density = rd_ipf_density(g, rows[:, 4], grid)
    peak = np.array(grid[int(density.argmax())])
    assert max(abs(peak @ np.array([1, 1, 1]) / np.sqrt(3)), abs(peak[2])) > np.cos(
        np.radians(5)), peak
    # ... and [001] is a peak of its own: above its neighbours 10 degrees towards [101] and [111].
    near = rd_ipf_density(g, rows[:, 4], [[np.sin(np.radians(10)), 0, np.cos(np.radians(10))],
                                           [np.sin(np.radians(10)) / np.sqrt(2),
                                            np.sin(np.radians(10)) / np.sqrt(2),
                                            np.cos(np.radians(10))]])
    assert at[0] > 2.0 and at[1] > 1.5 and at[1] > near.max(), (at, near)


@pytest.fixture(scope="module")
def rolled(tmp_path_factory):
    """A random texture rolled to 1.5 with slip only and with twinning at r = 1."""
    folder = tmp_path_factory.mktemp("rolled")
    common = ["--random", "1000", "--loading", "plane-strain", "--strain", "1.5"]
    run(folder / "slip", *common, "--no-twinning")
    run(folder / "twins", *common, "--twin-ratio", "1")
    return folder


def test_rolling_gives_the_beta_fibre(rolled):
    rows, g = grains_of(rolled / "slip")
    volumes = component_volumes(g, rows[:, 4])
    assert volumes["Brass"] + volumes["S"] + volumes["Copper"] > 0.5, volumes
    assert volumes["Copper"] > volumes["Brass"], volumes


def test_twinning_in_rolling_turns_copper_into_brass(rolled):
    table = evolution(rolled / "twins")
    fraction = table["twin_fraction"]
    assert fraction[-1] > 0.1 and np.all(np.diff(fraction) >= 0)
    # Volume = shear / s, until grains fill up (a grain twins no more once whole twin: the
    # part of its last step's shear beyond that adds no volume).
    volume_of_shear = table["twin_shear"] * np.sqrt(2)
    early = table["strain"] <= 1.0
    assert np.allclose(fraction[early], volume_of_shear[early], rtol=0, atol=2e-6)
    assert np.all(fraction <= volume_of_shear + 2e-6)
    assert fraction[-1] > 0.995 * volume_of_shear[-1]
    # The rates: the twin share of each step's shear adds its twin shear.
    steps = np.diff(table["strain"])
    added = (table["twin"] * table["M"])[:-1] * steps
    assert np.allclose(np.cumsum(added), table["twin_shear"][1:], rtol=1e-4, atol=1e-6)
    rows, g = grains_of(rolled / "twins")
    with_twins = component_volumes(g, rows[:, 4])
    rows, g = grains_of(rolled / "slip")
    slip_only = component_volumes(g, rows[:, 4])
    assert with_twins["Copper"] < slip_only["Copper"], (with_twins, slip_only)
    assert with_twins["Brass"] + with_twins["Goss"] > slip_only["Brass"] + slip_only["Goss"], (
        with_twins, slip_only)
