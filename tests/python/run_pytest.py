"""Runs pytest on the given arguments; exit status 77 (ctest: skipped) when pytest, numpy or
scipy is missing (Debian: python3-pytest python3-numpy python3-scipy)."""

import importlib.util
import sys

missing = [m for m in ("pytest", "numpy", "scipy") if importlib.util.find_spec(m) is None]
if missing:
    print("skipped: this python3 has no " + ", ".join(missing))
    sys.exit(77)

import pytest  # noqa: E402

sys.exit(pytest.main(sys.argv[1:]))
