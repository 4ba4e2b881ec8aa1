"""The runs the texture checks share: texpole --orientations in a fresh folder, and a twinplot
picture of it with its --data text. TEXPOLE_EXE and TWINPLOT_EXE name the programs under test."""

import os
import subprocess

TEXPOLE = os.environ.get("TEXPOLE_EXE", "texpole")
TWINPLOT = os.environ.get("TWINPLOT_EXE", "twinplot")


def run_texpole(folder, text, arguments=()):
    folder.mkdir()
    result = subprocess.run([TEXPOLE, "--orientations", *arguments], input=text.encode(),
                            cwd=folder, capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return folder


def run_twinplot(folder, *arguments):
    result = subprocess.run([TWINPLOT, *arguments, str(folder), "-o", str(folder / "p.png"),
                             "--data", str(folder / "d.txt"), "--force"],
                            capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout.decode(), (folder / "d.txt").read_text()
