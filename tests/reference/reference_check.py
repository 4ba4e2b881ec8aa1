#!/usr/bin/env python3
"""Differential check of texpole, strainsweep and axisprobe against a plain Python model of their
arithmetic: every output file and report line is recomputed here and compared byte for byte.

The model is written out operation by operation in the order the programs promise (sums left to
right, division where they divide, the adjugate inverse, the repeated in-place normalisations), so
that it reproduces the last bits. Python floats are IEEE doubles and math.sqrt/acos/sin/cos/log call
the C library, which makes that possible; the IEEE results the C++ code gets silently (0/0, acos of
a value outside [-1, 1]) are produced by small wrappers, since Python raises on them.

Usage: python3 tests/reference/reference_check.py [--quick] [--build DIR] [--only SUBSTRING] [--keep]
                [--texpole EXE] [--strainsweep EXE] [--axisprobe EXE]
It builds nothing: it runs the programs found under DIR (default: the repository's build/), or
the ones named. ctest runs the quick cases with the programs of its build (label reference).
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

NAN = float("nan")
INF = float("inf")

# ----------------------------------------------------------------------------------------------
# IEEE arithmetic the C++ code gets for free


def div(a, b):
    try:
        return a / b
    except ZeroDivisionError:
        if a != a or a == 0.0:
            return NAN
        negative = math.copysign(1.0, a) * math.copysign(1.0, b) < 0.0
        return -INF if negative else INF


def sqrt(x):
    if x != x:
        return x
    if x < 0.0:
        return NAN
    return math.sqrt(x)


def acos(x):
    if x != x or x > 1.0 or x < -1.0:
        return NAN
    return math.acos(x)


def log(x):
    if x != x or x < 0.0:
        return NAN
    if x == 0.0:
        return -INF
    if x == INF:
        return INF
    return math.log(x)


def sin(x):
    return NAN if x != x or x in (INF, -INF) else math.sin(x)


def cos(x):
    return NAN if x != x or x in (INF, -INF) else math.cos(x)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# ----------------------------------------------------------------------------------------------
# The random stream: a default-constructed 32-bit Mersenne Twister (seed 5489), never reseeded.


class MersenneTwister:
    def __init__(self, seed=5489):
        self.mt = [0] * 624
        self.mt[0] = seed
        for i in range(1, 624):
            prev = self.mt[i - 1]
            self.mt[i] = (1812433253 * (prev ^ (prev >> 30)) + i) & 0xFFFFFFFF
        self.index = 624

    def _twist(self):
        mt = self.mt
        for i in range(624):
            y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7FFFFFFF)
            v = mt[(i + 397) % 624] ^ (y >> 1)
            if y & 1:
                v ^= 0x9908B0DF
            mt[i] = v
        self.index = 0

    def next(self):
        if self.index >= 624:
            self._twist()
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y


class UniformDraw:
    """An integer in 0..32767 over 32767, held in single precision and used as a double."""

    def __init__(self):
        self.engine = MersenneTwister()

    def __call__(self):
        i = self.engine.next() >> 17
        return f32(i / 32767.0)


# ----------------------------------------------------------------------------------------------
# Fw.d fields


def fw(x, w, d):
    if x != x:
        s = "NaN"
    elif x == INF:
        s = "Infinity" if w >= 8 else "Inf"
    elif x == -INF:
        s = "-Infinity" if w >= 9 else "-Inf"
    else:
        s = format(x, ".%df" % d)
        if s.startswith("-") and float(s) == 0.0:
            s = s[1:]
        if len(s) == w + 1:
            if s.startswith("0."):
                s = s[1:]
            elif s.startswith("-0."):
                s = "-" + s[2:]
    if len(s) > w:
        s = "*" * w
    return s.rjust(w)


def record(values, w=8, d=4):
    return "  ".join(fw(v, w, d) for v in values)


# ----------------------------------------------------------------------------------------------
# Vector and matrix algebra (Mat3 is a flat list of nine, row by row)


def norm(v):
    m = sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    v[0] = div(v[0], m)
    v[1] = div(v[1], m)
    v[2] = div(v[2], m)


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def matrix_vector(A, x):
    return [A[3 * i] * x[0] + A[3 * i + 1] * x[1] + A[3 * i + 2] * x[2] for i in range(3)]


def matrix_matrix(A, B):
    return [
        A[3 * i] * B[j] + A[3 * i + 1] * B[3 + j] + A[3 * i + 2] * B[6 + j]
        for i in range(3)
        for j in range(3)
    ]


def inverse(A):
    a11, a12, a13, a21, a22, a23, a31, a32, a33 = A
    det = (
        a11 * a22 * a33
        + a12 * a23 * a31
        + a13 * a21 * a32
        - a11 * a23 * a32
        - a12 * a21 * a33
        - a13 * a22 * a31
    )
    return [
        div(a22 * a33 - a23 * a32, det),
        div(a13 * a32 - a12 * a33, det),
        div(a12 * a23 - a13 * a22, det),
        div(a23 * a31 - a21 * a33, det),
        div(a11 * a33 - a13 * a31, det),
        div(a13 * a21 - a11 * a23, det),
        div(a21 * a32 - a22 * a31, det),
        div(a12 * a31 - a11 * a32, det),
        div(a11 * a22 - a12 * a21, det),
    ]


def similarity_matrix(P, M):
    T = matrix_matrix(P, M)
    Q = inverse(P)
    return matrix_matrix(T, Q)


IDENTITY = [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]

# ----------------------------------------------------------------------------------------------
# Orientation frames, Euler angles, grain rotations

DEG_PER_RAD = 57.29564666748047  # 180/3.1416 in single precision
PI_SINGLE = 3.141590118408203  # 3.14159 in single precision
TURN = 6.283185005187988  # 6.283185 in single precision


def orientation_matrix(d, n):
    """Orientation matrix of (d, n); normalises the caller's d and n in place."""
    t = cross(d, n)
    norm(d)
    norm(n)
    norm(t)
    B = [d[0], t[0], n[0], d[1], t[1], n[1], d[2], t[2], n[2]]
    return inverse(B)


def identity_rotation(x):
    R = list(IDENTITY)
    return R, matrix_vector(R, x)


def fold(a):
    return 180.0 - a if a > 90.0 else a


def euler_of(w, u):
    phi_big = DEG_PER_RAD * acos(w[2])
    phi2 = DEG_PER_RAD * acos(div(w[1], sqrt(w[0] * w[0] + w[1] * w[1])))
    phi1 = DEG_PER_RAD * acos(sqrt(1.0 - div(u[2] * u[2], w[0] * w[0] + w[1] * w[1])))
    return fold(phi_big), fold(phi1), fold(phi2)


def grain_and_variant_euler_angles(d, n, R, TW):
    """Returns ([(Phi, phi1, phi2) of variants 1..12], (Phi, phi1, phi2) of the grain)."""
    u = matrix_vector(R, d)
    w = matrix_vector(R, n)
    norm(w)
    norm(u)
    grain = euler_of(w, u)
    twins = []
    for k in range(12):
        Q = inverse(TW[k])
        q = matrix_vector(Q, w)
        p = matrix_vector(Q, u)
        norm(q)
        norm(p)
        twins.append(euler_of(q, p))
    return twins, grain


def random_rotation(draw, x):
    r1 = draw()
    r2 = draw()
    r3 = draw()
    al = (0.5 * r1 - 0.25) * TURN
    mu = 2.0 * r2 - 1.0
    ga = (0.5 * r3 - 0.25) * TURN
    s = sqrt(1.0 - mu * mu)
    ca, sa, cg, sg = cos(al), sin(al), cos(ga), sin(ga)
    R = [
        ca * cg - sa * sg * mu,
        sa * cg + ca * sg * mu,
        s * sg,
        -ca * sg - sa * cg * mu,
        -sa * sg + ca * cg * mu,
        s * cg,
        s * sa,
        -s * ca,
        mu,
    ]
    return R, matrix_vector(R, x)


def scattered_rotation(draw, x, theta_max):
    r1 = draw()
    r2 = draw()
    r3 = draw()
    e = [2.0 * r1 - 1.0, 2.0 * r2 - 1.0, 2.0 * r3 - 1.0]
    m = sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2])
    e = [div(e[0], m), div(e[1], m), div(e[2], m)]
    r4 = draw()
    th = div((0.5 * r4 - 0.25) * PI_SINGLE * theta_max, 45.0)
    c = cos(th)
    s = sin(th)
    e1, e2, e3 = e
    R = [
        e1 * e1 * (1.0 - c) + c,
        e1 * e2 * (1.0 - c) + s * e3,
        e1 * e3 * (1.0 - c) - s * e2,
        e1 * e2 * (1.0 - c) - s * e3,
        e2 * e2 * (1.0 - c) + c,
        e2 * e3 * (1.0 - c) + s * e1,
        e1 * e3 * (1.0 - c) + s * e2,
        e2 * e3 * (1.0 - c) - s * e1,
        e3 * e3 * (1.0 - c) + c,
    ]
    return R, matrix_vector(R, x)


# ----------------------------------------------------------------------------------------------
# Pole figures

POLES = {
    100: [(1, 0, 0), (0, 1, 0), (0, 0, 1), (-1, 0, 0), (0, -1, 0), (0, 0, -1)],
    110: [
        (1, 1, 0), (-1, 1, 0), (1, -1, 0), (-1, -1, 0), (1, 0, 1), (-1, 0, 1),
        (1, 0, -1), (-1, 0, -1), (0, -1, -1), (0, 1, 1), (0, -1, 1), (0, 1, -1),
    ],
    111: [
        (1, 1, 1), (-1, -1, -1), (-1, -1, 1), (1, -1, -1),
        (-1, 1, -1), (1, -1, 1), (1, 1, -1), (-1, 1, 1),
    ],
}


def stereographic_point(s):
    if s[2] > 0.0:
        return div(s[0], s[2] + 1.0), div(s[1], s[2] + 1.0)
    return div(s[0], 1.0 - s[2]), div(s[1], 1.0 - s[2])


def grain_pole_point(p, R, G):
    A = matrix_matrix(G, inverse(R))
    return stereographic_point(matrix_vector(A, p))


def variant_pole_points(TW, p, R, G):
    Rinv = inverse(R)
    points = []
    for k in range(12):
        A = matrix_matrix(G, matrix_matrix(Rinv, TW[k]))
        points.append(stereographic_point(matrix_vector(A, p)))
    return points


# ----------------------------------------------------------------------------------------------
# Twin systems, driving forces, ranking

PLANES = [(1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1)]
SHEARS = [
    (1, 1, -2), (1, -2, 1), (-2, 1, 1), (1, 2, -1), (1, -1, 2), (-2, -1, -1),
    (-1, -2, -1), (-1, 1, 2), (2, 1, -1), (-1, -1, -2), (-1, 2, 1), (2, -1, 1),
]
NEGATED_PLANES = [(-1, -1, -1), (-1, 1, 1), (1, -1, 1), (1, 1, -1)]
IN_PLANE = [
    (-1, 1, 0), (-1, 0, 1), (0, -1, 1), (1, 0, 1), (1, 1, 0), (0, -1, 1),
    (-1, 0, 1), (1, 1, 0), (0, 1, 1), (1, -1, 0), (1, 0, 1), (0, 1, 1),
]


def unit_list(rows):
    out = []
    for r in rows:
        v = [float(c) for c in r]
        norm(v)
        out.append(v)
    return out


def twin_table():
    """The four plane normals (shared by their three systems) and the twelve shear directions."""
    return unit_list(PLANES), unit_list(SHEARS)


def shape_deformation(h, u):
    s = 1.0 / math.sqrt(2.0)
    return [(1.0 if i == j else 0.0) + s * u[i] * h[j] for i in range(3) for j in range(3)]


def normalise_and_schmid_factor(a, h, u, code):
    norm(a)
    norm(h)
    norm(u)
    cphi = dot(a, h)
    clam = dot(a, u)
    return float(code) * cphi * clam


def normalise_and_resolved_shear_stress(S, h, u):
    norm(h)
    norm(u)
    t = matrix_vector(S, h)
    if t[0] == h[0] and t[1] == h[1] and t[2] == h[2]:
        return 0.0
    w = cross(t, h)
    e = cross(h, w)
    norm(e)
    tau = dot(t, e)
    return dot(e, u) * tau


def sort_ranking(r):
    """Eleven bubble passes towards position 1; equal forces are exchanged too, NaN never."""
    for i in range(1, 12):
        for j in range(11, i - 1, -1):
            if r[j - 1][0] <= r[j][0]:
                r[j - 1], r[j] = r[j], r[j - 1]


def rank(matrices, h, u, a, S, code):
    forces = [0.0] * 12
    for k in range(12):
        hk = h[k // 3]
        if code == 2:
            forces[k] = normalise_and_resolved_shear_stress(S, hk, u[k])
        else:
            forces[k] = normalise_and_schmid_factor(a, hk, u[k], code)
    ranking = [None] * 12
    for k in range(12):  # set_ranking_entry: the entry keeps copies of h and u
        ranking[k] = [forces[k], list(matrices[k]), list(h[k // 3]), list(u[k])]
    sort_ranking(ranking)
    return [entry[1] for entry in ranking]


def twin_mirror(h, hneg, u, t):
    M = [t[0], u[0], hneg[0], t[1], u[1], hneg[1], t[2], u[2], hneg[2]]
    N = inverse(M)
    return [t[i] * N[j] + u[i] * N[3 + j] + h[i] * N[6 + j] for i in range(3) for j in range(3)]


def ranked_twin_matrices(a, S, code):
    h, u = twin_table()
    hneg = unit_list(NEGATED_PLANES)
    t = unit_list(IN_PLANE)
    T = [twin_mirror(h[k // 3], hneg[k // 3], u[k], t[k]) for k in range(12)]
    return rank(T, h, u, a, S, code)


def ranked_shape_deformations(y, S, code):
    h, u = twin_table()
    D = [shape_deformation(h[k // 3], u[k]) for k in range(12)]
    return rank(D, h, u, y, S, code)


# ----------------------------------------------------------------------------------------------
# Twinning strain


def sample_axes_in_crystal(R, G):
    Q = inverse(G)
    axes = ([1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0])
    return [matrix_vector(R, matrix_vector(Q, e)) for e in axes]


def deformed_sample_axes(W, Rinv, fractions, P, m, f, G):
    F = []
    for k in range(3):
        a = [(1.0 - f) * P[k][i] for i in range(3)]
        for j in range(m):
            q = matrix_vector(W[j], P[k])
            a = [a[i] + fractions[j] * q[i] for i in range(3)]
        b = matrix_vector(Rinv, a)
        F.append(matrix_vector(G, b))
    return F


def add_grain_axes(A, F):
    for k in range(3):
        for i in range(3):
            A[k][i] = A[k][i] + F[k][i]


def report_lines(A, N):
    lines = []
    for k in range(3):
        magf = sqrt(A[k][0] * A[k][0] + A[k][1] * A[k][1] + A[k][2] * A[k][2])
        maga = float(N)
        eps = log(div(magf, maga))
        lines.append("-" * 50)
        lines.append(
            "net P:[" + "".join(fw(c, 12, 4) for c in A[k]) + "] MAGF=" + fw(magf, 12, 4)
            + " MAGA=" + fw(maga, 12, 4)
        )
        lines.append("the total elongation for the polycrystal is:" + fw(eps, 8, 4))
    return lines


# ----------------------------------------------------------------------------------------------
# Orientation step

F015, F03, F06 = f32(0.15), f32(0.3), f32(0.6)


def pair(nv, dv):
    d = [float(c) for c in dv]
    n = [float(c) for c in nv]
    norm(d)
    norm(n)
    return d, n


CUBE = ((0, 0, 1), (1, 0, 0))
GOSS = ((1, 1, 0), (0, 0, 1))
BRASS1 = ((1, -1, 0), (1, 1, -2))
BRASS2 = ((1, -1, 0), (1, 1, 2))
COPPER = ((1, 1, 2), (1, 1, -1))
COLD112 = ((1, 1, 2), (0, -2, 1))
E_ORIENTATION = ((1, -1, 1), (1, 1, 0))
FIXED = {0: CUBE, 1: CUBE, 2: GOSS, 4: COPPER, 11: E_ORIENTATION}


def fibre_a(draw):
    a = draw() - 0.5
    b = draw() - 0.5
    return pair((1, 1, 0), (a, -a, b))


def fibre_r(draw):
    a = draw() - 0.5
    b = draw() - 0.5
    return pair((1, 1, 1), (a, b, -(a + b)))


def ideal_pair(choice, draw):
    if choice == 3:
        return pair(*(BRASS1 if draw() <= 0.5 else BRASS2))
    if choice == 5:
        u = draw()
        if 0.0 <= u < 0.25:
            return pair(*CUBE)
        if 0.25 <= u < 0.5:
            return pair(*GOSS)
        if 0.5 <= u < 0.75:
            return pair(*BRASS2)
        return pair(*COPPER)
    if choice == 6:
        return fibre_a(draw)
    if choice in (7, 8, 9):
        u = draw()
        first, second, lower, upper = {
            7: (COPPER, CUBE, F03, F06),
            8: (COPPER, COLD112, F015, F03),
            9: (COPPER, CUBE, 0.25, 0.5),
        }[choice]
        if u <= lower:
            return pair(*first)
        if lower < u <= upper:
            return pair(*second)
        return fibre_a(draw)
    if choice == 10:
        return fibre_r(draw)
    raise ValueError(choice)


class Orientation:
    """The orientation step. A fixed ideal orientation gives every grain a fresh copy of the pair
    as the texture menu left it (normalised once): orientation_matrix normalises the grain's d and n again
    in place, which moves the last bit of some pairs, and that must not carry over to the next
    grain (it shows in the E orientation under a hydrostatic stress)."""

    def __init__(self, choice, draw):
        self.choice = choice
        self.draw = draw
        if choice in FIXED:
            self.d_fixed, self.n_fixed = pair(*FIXED[choice])

    def grain(self, g, textured, theta_max):
        if self.choice in FIXED:
            d, n = list(self.d_fixed), list(self.n_fixed)
        else:
            d, n = ideal_pair(self.choice, self.draw)
        if g == 1:
            R, y = identity_rotation(d)
        elif not textured:
            R, y = random_rotation(self.draw, d)
        else:
            R, y = scattered_rotation(self.draw, d, theta_max)
        return d, n, R, y


def grain_strain(d, n, R, y, T, code, fractions, m, f):
    G = orientation_matrix(d, n)
    P = sample_axes_in_crystal(R, G)
    Rinv = inverse(R)
    S = T
    if code == 2:
        Ginv = inverse(G)
        S = similarity_matrix(R, similarity_matrix(Ginv, T))
    W = ranked_shape_deformations(y, S, code)
    return deformed_sample_axes(W, Rinv, fractions, P, m, f, G)


# ----------------------------------------------------------------------------------------------
# The three runs


def file_names(family):
    names = ["%d-MATRIX.TXT" % family] + ["%d-TWIN-%02d.TXT" % (family, k) for k in range(1, 13)]
    return names + ["PHIS-MATRIX.TXT"] + ["PHIS-TWIN-%02d.TXT" % k for k in range(1, 13)]


def model_texpole(c):
    """Returns ({file name: [lines]}, [report lines])."""
    draw = UniformDraw()
    fam = c["family"]
    files = {name: [] for name in file_names(fam)}
    matrix_pf = files["%d-MATRIX.TXT" % fam]
    twin_pf = [files["%d-TWIN-%02d.TXT" % (fam, k)] for k in range(1, 13)]
    matrix_eu = files["PHIS-MATRIX.TXT"]
    twin_eu = [files["PHIS-TWIN-%02d.TXT" % k] for k in range(1, 13)]
    code, T = c["code"], c["tensor"]
    choice = c["texture"]
    textured = choice != 0
    fractions = c["fractions"]
    total = 0.0
    for x in fractions:
        total = total + x
    orient = Orientation(choice, draw)
    acc = [[0.0] * 3 for _ in range(3)]
    for g in range(1, c["grains"] + 1):
        d, n, R, y = orient.grain(g, textured, c.get("angle", 0.0))
        TW = None
        for pole in POLES[fam]:
            p = [float(x) for x in pole]
            norm(p)
            G = orientation_matrix(d, n)
            stress = T
            if code == 2:
                Ginv = inverse(G)
                stress = similarity_matrix(Ginv, T)
                if g >= 2:
                    stress = similarity_matrix(R, stress)
            TW = ranked_twin_matrices(y, stress, code)
            points = variant_pole_points(TW, p, R, G)
            for k in range(12):
                twin_pf[k].append(record(points[k]))
            G = orientation_matrix(d, n)
            matrix_pf.append(record(grain_pole_point(p, R, G)))
        twins, grain = grain_and_variant_euler_angles(d, n, R, TW)
        if c["euler"] == 1:
            matrix_eu.append(record(grain))
            for k in range(12):
                twin_eu[k].append(record(twins[k]))
        elif c["euler"] == 2:
            if 40.0 <= grain[2] <= 45.0:
                matrix_eu.append(record(grain))
            for k in range(12):
                if 40.0 <= twins[k][2] <= 45.0:
                    twin_eu[k].append(record(twins[k]))
        F = grain_strain(d, n, R, y, T, code, fractions, len(fractions), total)
        add_grain_axes(acc, F)
    return files, report_lines(acc, c["grains"])


STRAIN_FILES = {
    0: "STRAIN-RANDOM.TXT", 1: "STRAIN-CUBE.TXT", 2: "STRAIN-GOSS.TXT", 3: "STRAIN-BRASS.TXT",
    4: "STRAIN-COPPER.TXT", 5: "STRAIN-MULTI.TXT", 6: "a-FIBRE.TXT", 7: "STRAIN-HOT-ROLLING.TXT",
    8: "STRAIN-COLD-ROLLING.TXT", 9: "STRAIN-TENSILE-TEST.TXT", 10: "r-FIBRE.TXT",
    11: "STRAIN-E.TXT",
}


def step_count(maximum, interval):
    q = div(maximum, interval)
    if q != q or q in (INF, -INF):
        return -(2**31)
    k = int(q)  # truncation toward zero
    return k if -(2**31) <= k < 2**31 else -(2**31)


def model_strainsweep(c):
    draw = UniformDraw()
    choice = c["texture"]
    textured = choice != 0
    code, T = c["code"], c["tensor"]
    m = c["variants"]
    if c["equal"]:
        total = c["total"]
        fractions = [div(total, float(m))] * m
    else:
        fractions = c["fractions"]
        total = 0.0
        for x in fractions:
            total = total + x
    if textured:
        steps, interval = step_count(c["max"], c["interval"]), c["interval"]
    else:  # the random texture: one row, at angle 0 (its grains do not depend on the angle)
        steps, interval = 1, 0.0
    orient = Orientation(choice, draw)
    rows = []
    for k in range(1, steps + 1):
        theta = float(k - 1) * interval
        acc = [[0.0] * 3 for _ in range(3)]
        for g in range(1, c["grains"] + 1):
            d, n, R, y = orient.grain(g, textured, theta)
            add_grain_axes(acc, grain_strain(d, n, R, y, T, code, fractions, m, total))
        E = [
            log(div(sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]), float(c["grains"])))
            for a in acc
        ]
        rows.append(record([theta] + E, 16, 9))
    return {STRAIN_FILES[choice]: rows}


def model_axisprobe(c):
    draw = UniformDraw()
    lines, console = [], []
    for _ in range(c["count"]):
        r1 = draw()
        r2 = draw()
        r3 = draw()
        v = [r1 - 0.5, r2 - 0.5, r3 - 0.5]
        norm(v)
        h, u = twin_table()
        D = [shape_deformation(h[k // 3], u[k]) for k in range(12)]
        m = [normalise_and_schmid_factor(v, h[k // 3], u[k], c["sense"]) for k in range(12)]
        best, selected = m[0], D[0]
        for k in range(1, 12):
            if m[k] > best:
                best, selected = m[k], D[k]
        w = matrix_vector(selected, v)
        eps = log(div(sqrt(dot(w, w)), sqrt(dot(v, v))))
        console += ["the true strain is: " + fw(eps, 8, 4), ""]
        if eps > 0.0:
            vals = [eps * x for x in v]
        else:
            vals = [-(eps * x) for x in v]
        lines.append(record(vals))
    return {"ALL-DIRECTION.TXT": lines} if c["count"] > 0 else {}, console


# ----------------------------------------------------------------------------------------------
# Answer files


def tensor_from(values):
    t1, t2, t3, t5, t6, t9 = (float(x) for x in values)
    return [t1, t2, t3, t2, t5, t6, t3, t6, t9]


def loading_answers(c):
    if c["code"] == 2:
        return ["3"] + list(c["tensor_text"]) + ["Y"]
    return ["1" if c["code"] == 1 else "2"]


def texpole_answers(c):
    a = loading_answers(c) + [str(c["texture"])]
    if c["texture"] != 0:
        a.append(c["angle_text"])
    a += [str(c["euler"]), str(c["family"]), str(c["grains"]), str(len(c["fractions"]))]
    a += c["fraction_text"] + ["Y"]
    return "\n".join(a) + "\n"


def strainsweep_answers(c):
    a = loading_answers(c) + [str(c["texture"])]
    if c["texture"] != 0:
        a += [c["max_text"], c["interval_text"]]
    a += [str(c["grains"]), str(c["variants"])]
    if c["equal"]:
        a += ["Y", c["total_text"]]
    else:
        a += ["N"] + c["fraction_text"]
    a.append("Y")
    return "\n".join(a) + "\n"


def loading(kind):
    if kind == "tension":
        return {"code": 1, "tensor": list(IDENTITY)}
    if kind == "compression":
        return {"code": -1, "tensor": list(IDENTITY)}
    text = kind.split(",")
    return {"code": 2, "tensor": tensor_from(text), "tensor_text": text}


def texpole_case(name, kind, texture, angle, euler, family, grains, fractions):
    c = loading(kind)
    c.update(texture=texture, euler=euler, family=family, grains=grains)
    c["angle_text"] = angle
    c["angle"] = float(angle)
    c["fraction_text"] = fractions
    c["fractions"] = [float(x) for x in fractions]
    return ("texpole", name, c)


def strainsweep_case(name, kind, texture, maximum, interval, grains, variants, equal, fr):
    c = loading(kind)
    c.update(texture=texture, grains=grains, variants=variants, equal=equal)
    c.update(max_text=maximum, interval_text=interval, max=float(maximum))
    c["interval"] = float(interval)
    if equal:
        c.update(total_text=fr, total=float(fr))
    else:
        c.update(fraction_text=fr, fractions=[float(x) for x in fr])
    return ("strainsweep", name, c)


STRESS = "1,0.2,0,-0.5,0.1,0.3"
THREE = ["0.1", "0.1", "0.1"]
TWO = ["0.2", "0.3"]


def cases(quick):
    n = 25 if quick else 250
    s = 8 if quick else 40
    t = [
        texpole_case("random-tension-110-full", "tension", 0, "0", 1, 110, n, THREE),
        texpole_case("cube-tension-100-full", "tension", 1, "15", 1, 100, n, ["0.3"]),
        texpole_case("cube-compression-111-section", "compression", 1, "20", 2, 111, n, THREE),
        texpole_case("goss-tension-111-section", "tension", 2, "10", 2, 111, n, ["0.2", "0.1"]),
        texpole_case("goss-compression-110-full", "compression", 2, "30", 1, 110, n, ["0.5"]),
        texpole_case("brass-tension-110-full", "tension", 3, "10", 1, 110, n, THREE),
        texpole_case("copper-tension-111-full", "tension", 4, "10", 1, 111, n, THREE),
        texpole_case("copper-compression-100-section", "compression", 4, "5", 2, 100, n, ["0.4"]),
        texpole_case("multi-tension-100-full", "tension", 5, "10", 1, 100, n, THREE),
        texpole_case("a-fibre-tension-110-section", "tension", 6, "8", 2, 110, n, ["0.08"] * 12),
        texpole_case("hot-rolling-compression-111-full", "compression", 7, "12", 1, 111, n, THREE),
        texpole_case("cold-rolling-tension-111-full", "tension", 8, "15", 1, 111, n, THREE),
        texpole_case("tensile-test-tension-100-full", "tension", 9, "10", 1, 100, n, TWO),
        texpole_case("r-fibre-compression-110-full", "compression", 10, "5", 1, 110, n, THREE),
        texpole_case("random-stress-100-full", STRESS, 0, "0", 1, 100, n, THREE),
        texpole_case("cube-stress-110-full", STRESS, 1, "10", 1, 110, n, ["0.3"]),
        texpole_case("copper-stress-111-section", STRESS, 4, "15", 2, 111, n, ["0.2", "0.2"]),
        texpole_case("hot-rolling-stress-100-full", STRESS, 7, "10", 1, 100, n, THREE),
        texpole_case("goss-tension-100-no-euler", "tension", 2, "0", 3, 100, 5, ["1"]),
        texpole_case("cube-no-grain", "tension", 1, "10", 1, 100, 0, ["0.1"]),
        texpole_case("cube-negative-grains", "tension", 1, "10", 1, 111, -3, ["0.1"]),
        texpole_case("fractions-0.5-0.5", "compression", 3, "10", 1, 100, 30, ["0.5", "0.5"]),
        texpole_case("fractions-negative", "tension", 4, "10", 1, 110, 30, ["-0.5", "1.2"]),
    ]
    sw = [
        strainsweep_case("cube-tension", "tension", 1, "5", "1", s, 3, True, "0.3"),
        strainsweep_case("goss-compression", "compression", 2, "3", "1.5", s, 2, False, TWO),
        strainsweep_case("e-tension", "tension", 11, "4", "1", s, 1, True, "1"),
        strainsweep_case("random-tension", "tension", 0, "0", "0", s, 3, True, "0.3"),
        strainsweep_case("brass-tension", "tension", 3, "6", "2", s, 3, True, "0.3"),
        strainsweep_case("hot-rolling-compression", "compression", 7, "3", "1", s, 12, True, "0.6"),
        strainsweep_case("copper-stress", STRESS, 4, "30", "10", s, 3, False, THREE),
        strainsweep_case("cube-no-grain", "tension", 1, "2", "1", 0, 1, True, "0.5"),
        strainsweep_case("cube-negative-grains", "tension", 1, "2", "1", -2, 1, True, "0.5"),
        strainsweep_case("cube-zero-interval", "tension", 1, "2", "0", 5, 1, True, "0.5"),
        strainsweep_case("goss-0.3-by-0.1", "tension", 2, "0.3", "0.1", s, 2, True, "0.4"),
    ]
    d = 100 if quick else 1000
    ap = [
        ("axisprobe", "tension", {"count": d, "sense": 1}),
        ("axisprobe", "compression", {"count": d, "sense": -1}),
        ("axisprobe", "sense-0", {"count": 50, "sense": 0}),
        ("axisprobe", "no-direction", {"count": 0, "sense": 1}),
    ]
    return t + sw + ap + edge_cases(quick)


def edge_cases(quick):
    """Unscattered and barely scattered grains: ties between twin systems, NaN Euler angles and
    hydrostatic stresses, where the last bits of every step decide what is written."""
    out = []
    i = 0
    loadings = ["tension", "compression", STRESS, "2,0,0,2,0,2"]
    for kind in loadings[:2] if quick else loadings:
        for texture in range(11):
            for angle in ["0", "0.000001"]:
                name = "edge-%s-%d-%s" % (kind, texture, angle)
                euler, family = [1, 2][i % 2], [100, 110, 111][i % 3]
                out.append(texpole_case(name, kind, texture, angle, euler, family, 20, THREE))
                i += 1
        for texture in range(12):
            name = "edge-%s-%d" % (kind, texture)
            out.append(strainsweep_case(name, kind, texture, "3e-5", "1e-5", 20, 3, True, "0.3"))
    for kind in ["1,0,0,1,0,1", "-3,0,0,-3,0,-3"]:
        name = "e-hydrostatic-" + kind
        out.append(strainsweep_case(name, kind, 11, "3", "1", 30, 3, True, "0.3"))
        out.append(texpole_case("goss-hydrostatic-" + kind, kind, 2, "0", 1, 110, 30, THREE))
    return out


# ----------------------------------------------------------------------------------------------
# Running and comparing


def first_difference(name, expected, got):
    for i in range(max(len(expected), len(got))):
        e = expected[i] if i < len(expected) else "<end of file>"
        o = got[i] if i < len(got) else "<end of file>"
        if e != o:
            return "%s line %d: expected %r, got %r" % (name, i + 1, e, o)
    return None


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")
    if data and not data.endswith("\n"):
        return data.split("\n") + ["<no line end>"]
    return data.split("\n")[:-1]


def run_program(exe, answers, keep):
    folder = tempfile.mkdtemp(prefix="refcheck-")
    proc = subprocess.run(
        [exe], input=answers.encode(), cwd=folder, capture_output=True, timeout=3600
    )
    files = {name: read_lines(os.path.join(folder, name)) for name in os.listdir(folder)}
    if not keep:
        shutil.rmtree(folder)
    return proc, files, folder


def compare_files(expected, got):
    problems = []
    for name in sorted(set(expected) | set(got)):
        if name not in got:
            problems.append("%s missing" % name)
        elif name not in expected:
            problems.append("unexpected file %s" % name)
        else:
            diff = first_difference(name, expected[name], got[name])
            if diff:
                problems.append(diff)
    return problems


def check(case, programs, keep):
    program, name, c = case
    exe = programs[program]
    if program == "texpole":
        answers = texpole_answers(c)
        expected, report = model_texpole(c)
    elif program == "strainsweep":
        answers = strainsweep_answers(c)
        expected = model_strainsweep(c)
    else:
        answers = "%d\n%d\n" % (c["count"], c["sense"])
        expected, console = model_axisprobe(c)
    proc, got, folder = run_program(exe, answers, keep)
    problems = []
    if proc.returncode != 0:
        problems.append("exit status %d: %s" % (proc.returncode, proc.stderr.decode()[:200]))
    problems += compare_files(expected, got)
    out = proc.stdout.decode("latin-1").split("\n")[:-1]
    if program == "texpole":
        diff = first_difference("report", report, out[-len(report):])
        if diff:
            problems.append(diff)
    elif program == "axisprobe":
        start = max(i for i, line in enumerate(out) if "COMPRESSION" in line) + 1
        diff = first_difference("console", console, out[start:])
        if diff:
            problems.append(diff)
    if keep and problems:
        problems.append("kept in " + folder)
    return "%s %s" % (program, name), problems


PROGRAMS = ("texpole", "strainsweep", "axisprobe")


def main():
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--quick", action="store_true", help="fewer grains, steps and directions")
    parser.add_argument("--build", default=os.path.join(here, "build"), help="build folder")
    parser.add_argument("--only", default="", help="run the cases whose name holds this text")
    parser.add_argument("--keep", action="store_true", help="keep the folders of failed runs")
    for program in PROGRAMS:
        parser.add_argument("--" + program, metavar="EXE", help="the %s to run" % program)
    args = parser.parse_args()
    # The programs run in folders of their own: relative paths mean the caller's.
    programs = {}
    for program in PROGRAMS:
        named = getattr(args, program)
        programs[program] = os.path.abspath(named or os.path.join(args.build, program, program))

    check_engine = MersenneTwister()
    for _ in range(9999):
        check_engine.next()
    if check_engine.next() != 4123659995:
        print("the Mersenne Twister model is wrong")
        return 2
    for program, exe in programs.items():
        if not os.access(exe, os.X_OK):
            print("no built %s at %s (build the project first)" % (program, exe))
            return 2

    passed = failed = 0
    for case in cases(args.quick):
        label = "%s %s" % (case[0], case[1])
        if args.only not in label:
            continue
        label, problems = check(case, programs, args.keep)
        if problems:
            failed += 1
            more = len(problems) - 4
            tail = "; ... %d more" % more if more > 0 else ""
            print("FAIL %s: %s%s" % (label, "; ".join(problems[:4]), tail))
        else:
            passed += 1
            print("ok   %s" % label)
        sys.stdout.flush()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
