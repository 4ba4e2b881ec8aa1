"""texpole's predictions where the model is ambiguous, checked from outside with scipy: tied
driving forces shared (--ties share) give one strain for every symmetric description of an
orientation; a --grains stress tensor is read in the list's frame, RD, TD, ND; the run's answers
are in ORIENTATIONS.TXT's header; --seed gives other, reproducible grains.

TEXPOLE_EXE names the program under test."""

import os
import re
import subprocess
import warnings

import pytest

np = pytest.importorskip("numpy")
Rotation = pytest.importorskip("scipy.spatial.transform").Rotation

TEXPOLE = os.environ.get("TEXPOLE_EXE", "texpole")
TWINPLOT = os.environ.get("TWINPLOT_EXE")  # the density checks skip themselves without it

PLANES = np.repeat(np.array([[1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]]), 3, axis=0)
SHEARS = np.array([[1, 1, -2], [1, -2, 1], [-2, 1, 1], [1, 2, -1], [1, -1, 2], [-2, -1, -1],
                   [-1, -2, -1], [-1, 1, 2], [2, 1, -1], [-1, -1, -2], [-1, 2, 1], [2, -1, 1]])
H = PLANES / np.sqrt(3.0)
U = SHEARS / np.sqrt(6.0)

# A list run's answers after the deformation menu: full Euler space, {111}, three variants.
LIST_TAIL = "1\n111\n3\n0.2\n0.1\n0.05\nY\n"


def run_texpole(folder, text, arguments):
    folder.mkdir()
    result = subprocess.run([TEXPOLE, *arguments], input=text.encode(), cwd=folder,
                            capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout.decode(), result.stderr.decode()


def report_numbers(out):
    """Every number of the polycrystal report (the net axes, their lengths, the elongations)."""
    tail = out[out.index("--------------------------------------------------\nnet P:"):]
    return np.array([float(x) for x in re.findall(r"-?\d+\.\d+", tail)])


def crystal_to_sample(d, n):
    """The rotation of an ideal component (d along RD, n along ND), as scipy builds it."""
    d = np.array(d, float) / np.linalg.norm(d)
    n = np.array(n, float) / np.linalg.norm(n)
    g = np.stack([d, np.cross(n, d), n], axis=1)  # columns RD, TD, ND in crystal axes
    return Rotation.from_matrix(g.T)


def descriptions(rotation, picks):
    """Bunge angles of the same orientation written with other cubic symmetry operations."""
    cubic = Rotation.create_group("O")
    with warnings.catch_warnings():  # Cube's Phi = 0: phi2 set to 0, the same orientation
        warnings.simplefilter("ignore")
        return [(rotation * cubic[k]).as_euler("ZXZ", degrees=True) for k in picks]


GOSS_WRITTEN = [(0, 45, 0), (90, 90, 45), (0, 45, 90), (0, 135, 0)]
COMPONENTS = {
    "cube": ([1, 0, 0], [0, 0, 1]),
    "copper": ([1, 1, -1], [1, 1, 2]),
    "brass": ([1, 1, -2], [1, -1, 0]),
}


def list_run(tmp_path, name, angles, loading, arguments):
    lst = tmp_path / (name + ".txt")
    lst.write_text("".join("%.12f %.12f %.12f\n" % tuple(a) for a in angles))
    return run_texpole(tmp_path / name, loading + LIST_TAIL, ["--grains", str(lst), *arguments])


@pytest.mark.parametrize("loading", ["1\n", "2\n"], ids=["tension", "compression"])
def test_shared_ties_give_one_strain_for_every_description(tmp_path, loading):
    # Goss as the four descriptions that disagree under the rank order; the others as scipy
    # writes them under three cubic operations.
    goss = [Rotation.from_euler("ZXZ", a, degrees=True) for a in GOSS_WRITTEN]
    cubic = Rotation.create_group("O")
    for r in goss[1:]:  # each is Goss up to a cubic operation
        assert min((goss[0].inv() * r * c).magnitude() for c in cubic) < 1e-9
    cases = {"goss": [np.array(a, float) for a in GOSS_WRITTEN]}
    for name, (d, n) in COMPONENTS.items():
        cases[name] = descriptions(crystal_to_sample(d, n), [0, 7, 19])
    for name, written in cases.items():
        reports = []
        for k, angles in enumerate(written):
            out, _ = list_run(tmp_path, "%s-%d" % (name, k), [angles], loading, ["--ties", "share"])
            reports.append(report_numbers(out))
        for k, report in enumerate(reports[1:], 1):
            assert np.allclose(report, reports[0], atol=1.0001e-4), (name, k, report, reports[0])


def density_grid(folder):
    subprocess.run([TWINPLOT, "density", "--family", "111", "--data", "grid.txt", "-o",
                    "density.png"], cwd=folder, capture_output=True, check=True)
    return np.loadtxt(folder / "grid.txt", comments="#")[:, 2]


def test_shared_ties_give_one_density_for_every_description(tmp_path):
    if TWINPLOT is None:
        pytest.skip("no twinplot")
    grids = []
    for k, angles in enumerate(GOSS_WRITTEN):
        list_run(tmp_path, "goss-%d" % k, [angles], "1\n", ["--ties", "share", "--orientations"])
        grids.append(density_grid(tmp_path / ("goss-%d" % k)))
    for grid in grids[1:]:
        assert np.abs(grid - grids[0]).max() <= 1e-3 * grids[0].max()


def test_rank_order_notes_the_tie_and_share_does_not(tmp_path):
    ranked, noted = list_run(tmp_path, "rank", GOSS_WRITTEN, "1\n", [])
    assert "4 of 4 grains have tied driving forces" in noted and "--ties share" in noted
    _, quiet = list_run(tmp_path, "share", GOSS_WRITTEN, "1\n", ["--ties", "share"])
    assert quiet == ""
    # The rank order gives the four descriptions four answers.
    outs = [report_numbers(list_run(tmp_path, "one-%d" % k, [a], "1\n", [])[0])
            for k, a in enumerate(GOSS_WRITTEN)]
    assert not np.allclose(outs[0], outs[1], atol=1e-3)


def test_share_without_a_deciding_tie_is_the_rank_rule(tmp_path):
    # Copper scattered by 10 degrees, three variants of 0.1: ties only among equal fractions.
    answers = "1\n4\n10\n1\n111\n300\n3\n0.1\n0.1\n0.1\nY\n"
    ranked, _ = run_texpole(tmp_path / "rank", answers, ["--orientations"])
    shared, _ = run_texpole(tmp_path / "share", answers, ["--orientations", "--ties", "share"])
    assert shared == ranked
    for path in (tmp_path / "rank").iterdir():
        theirs = (tmp_path / "share" / path.name).read_bytes()
        assert theirs == path.read_bytes().replace(b"ties = rank", b"ties = share"), path.name


def test_list_tensor_is_read_in_rd_td_nd(tmp_path):
    rng = np.random.default_rng(23)
    rotations = Rotation.random(40, random_state=rng)
    angles = rotations.as_euler("ZXZ", degrees=True)
    typed = (1.0, 0.5, 0.2, -0.3, 0.4, -1.0)  # s11 s12 s13 s22 s23 s33 in RD, TD, ND
    loading = "3\n" + "\n".join(str(x) for x in typed) + "\nY\n"
    lst = tmp_path / "list.txt"
    lst.write_text("".join("%.12f %.12f %.12f\n" % tuple(a) for a in angles))
    run_texpole(tmp_path / "run", loading + LIST_TAIL, ["--grains", str(lst), "--orientations"])
    table = np.loadtxt(tmp_path / "run" / "ORIENTATIONS.TXT", comments="#").reshape(-1, 13, 8)
    s11, s12, s13, s22, s23, s33 = typed
    stress = np.array([[s11, s12, s13], [s12, s22, s23], [s13, s23, s33]])
    # Sample -> crystal of each listed grain, from the list's own angles.
    g = np.swapaxes(Rotation.from_euler("ZXZ", angles, degrees=True).as_matrix(), 1, 2)
    crystal = g @ stress @ np.swapaxes(g, 1, 2)
    systems = table[:, 1:, 2].astype(int) - 1
    expected = np.einsum("gvi,gij,gvj->gv", U[systems], crystal, H[systems])
    assert np.allclose(table[:, 1:, 3], expected, atol=2e-6)
    header = (tmp_path / "run" / "ORIENTATIONS.TXT").read_text()
    assert "# run: tensor = 1 0.5 0.2 -0.3 0.4 -1\n" in header


def run_keys(path):
    keys = {}
    for line in path.read_text().splitlines():
        if line.startswith("# run: "):
            key, value = line[len("# run: "):].split(" = ", 1)
            keys[key] = value
    return keys


def test_header_names_the_run(tmp_path):
    # Goss, compression, scatter 7.5, {110}, 50 grains, two variants; a seed of its own.
    run_texpole(tmp_path / "drawn", "2\n2\n7.5\n1\n110\n50\n2\n0.2\n0.1\nY\n",
                ["--orientations", "--seed", "42", "--ties", "share"])
    keys = run_keys(tmp_path / "drawn" / "ORIENTATIONS.TXT")
    assert list(keys) == ["version", "loading", "texture", "scatter", "grains", "family",
                          "variants", "fractions", "ties", "seed"]
    assert keys["grains"] == "50"
    assert keys["loading"] == "compression" and keys["texture"] == "goss"
    assert keys["scatter"] == "7.5" and keys["family"] == "110" and keys["variants"] == "2"
    assert keys["fractions"] == "0.2 0.1" and keys["ties"] == "share" and keys["seed"] == "42"
    lst = tmp_path / "list.txt"
    lst.write_text("0 45 0\n")
    run_texpole(tmp_path / "listed", "1\n" + LIST_TAIL,
                ["--grains", str(lst), "--orientations", "--rd", "y", "--nd", "-z"])
    keys = run_keys(tmp_path / "listed" / "ORIENTATIONS.TXT")
    assert list(keys) == ["version", "loading", "list", "rd", "nd", "grains", "family",
                          "variants", "fractions", "ties"]
    assert keys["list"] == str(lst) and keys["loading"] == "tension"
    assert keys["rd"] == "y" and keys["nd"] == "-z" and keys["ties"] == "rank"


def test_seed_gives_other_reproducible_grains(tmp_path):
    answers = "1\n4\n10\n1\n111\n100\n1\n0.2\nY\n"

    def files(name, arguments):
        out, _ = run_texpole(tmp_path / name, answers, arguments)
        folder = tmp_path / name
        return out, {p.name: p.read_bytes() for p in folder.iterdir()}

    plain = files("plain", [])
    assert files("default-seed", ["--seed", "5489"]) == plain
    one = files("one", ["--seed", "1"])
    assert files("one-again", ["--seed", "1"]) == one
    two = files("two", ["--seed", "2"])
    assert one[1]["PHIS-MATRIX.TXT"] != two[1]["PHIS-MATRIX.TXT"]
    assert one[1]["PHIS-MATRIX.TXT"] != plain[1]["PHIS-MATRIX.TXT"]
