"""An independent solution of the rate-sensitive full-constraints Taylor model, from its
equations: for each grain the deviatoric stress whose shear rates
gdot_s = (tau_s / tau_c) |tau_s / tau_c|^(n-1) (slip, both senses; twins only for tau_s > 0)
reproduce the imposed strain rate D, the lattice spin W - sum gdot_s skew(b_s n_s), and the
orientation turned by the exact rotation of that spin over each step.

Stress parameters (a, b, c, d, e): sigma = [[a, e, d], [e, b, c], [d, c, -a-b]]. Solved by
Newton's method on all grains at once, with the exponent raised from 1 to n in stages and each
step limited, so that it needs no good start."""

import itertools

import numpy as np
from scipy.spatial.transform import Rotation


def slip_systems():
    """The 12 {111}<110> systems: unit normals and directions, (12, 3) each."""
    normals, directions = [], []
    for n in ([1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]):
        for b in itertools.product([-1, 0, 1], repeat=3):
            b = np.array(b, float)
            if (b == 0).sum() == 1 and np.dot(b, n) == 0 and b[np.nonzero(b)[0][0]] > 0:
                normals.append(np.array(n, float) / np.sqrt(3))
                directions.append(b / np.sqrt(2))
    assert len(normals) == 12
    return np.array(normals), np.array(directions)


def twin_systems():
    """The 12 {111}<112> systems in the twinning sense: on plane n (entries +-1) the
    directions n - 3 n_i e_i."""
    normals, directions = [], []
    for n in ([1, 1, 1], [1, -1, -1], [-1, 1, -1], [-1, -1, 1]):
        n = np.array(n, float)
        for i in (2, 1, 0):
            b = n.copy()
            b[i] -= 3 * n[i]
            normals.append(n / np.sqrt(3))
            directions.append(b / np.sqrt(6))
    return np.array(normals), np.array(directions)


TWIN_SHEAR = 1 / np.sqrt(2)


def schmid(normals, directions):
    return 0.5 * (np.einsum("si,sj->sij", directions, normals) +
                  np.einsum("si,sj->sij", normals, directions))


def stress_matrix(x):
    a, b, c, d, e = (x[..., k] for k in range(5))
    s = np.zeros(x.shape[:-1] + (3, 3))
    s[..., 0, 0], s[..., 1, 1], s[..., 2, 2] = a, b, -a - b
    s[..., 1, 2] = s[..., 2, 1] = c
    s[..., 0, 2] = s[..., 2, 0] = d
    s[..., 0, 1] = s[..., 1, 0] = e
    return s


def five(t):
    """The five independent entries of a traceless symmetric tensor: 11, 22, 23, 13, 12."""
    return np.stack([t[..., 0, 0], t[..., 1, 1], t[..., 1, 2], t[..., 0, 2], t[..., 0, 1]], -1)


class Model:
    def __init__(self, exponent=20.0, twinning=False, twin_ratio=1.0):
        sn, sb = slip_systems()
        tn, tb = twin_systems()
        self.n_slip = 12
        normals = np.vstack([sn, tn]) if twinning else sn
        directions = np.vstack([sb, tb]) if twinning else sb
        self.P = schmid(normals, directions)                      # (S, 3, 3)
        self.skew = 0.5 * (np.einsum("si,sj->sij", directions, normals) -
                           np.einsum("si,sj->sij", normals, directions))
        self.tauc = np.r_[np.ones(12), np.full(12, twin_ratio)][: len(normals)]
        self.one_sided = np.r_[np.zeros(12, bool), np.ones(12, bool)][: len(normals)]
        self.n = exponent
        # tau_s = A_s . x, the rate equations in the entries 11, 22, 23, 13, 12.
        P = self.P
        self.A = np.stack([P[:, 0, 0] - P[:, 2, 2], P[:, 1, 1] - P[:, 2, 2], 2 * P[:, 1, 2],
                           2 * P[:, 0, 2], 2 * P[:, 0, 1]], -1)
        self.B = five(P)

    def rates(self, x, n, active):
        """gdot (G, S) and d gdot / d tau for stress parameters x (G, 5)."""
        ratio = (x @ self.A.T) / self.tauc
        mag = np.abs(ratio)
        rate = np.sign(ratio) * mag ** n
        slope = n * mag ** (n - 1) / self.tauc
        off = self.one_sided & (ratio <= 0)
        off = off | (~active[:, None] & self.one_sided)
        rate = np.where(off, 0.0, rate)
        slope = np.where(off, 0.0, slope)
        return rate, slope

    def solve(self, D, active=None):
        """Rates (G, S) and stresses (G, 5) for crystal-axes strain rates D (G, 3, 3)."""
        G = D.shape[0]
        if active is None:
            active = np.ones(G, bool)
        d = five(D)
        x = np.zeros((G, 5))
        stages = list(np.geomspace(1.0, self.n, 12))
        for k, n in enumerate(stages):
            for _ in range(60 if k == len(stages) - 1 else 8):
                rate, slope = self.rates(x, n, active)
                r = rate @ self.B - d
                J = np.einsum("gs,si,sj->gij", slope, self.B, self.A)
                J += 1e-14 * np.eye(5)
                dx = np.linalg.solve(J, -r[..., None])[..., 0]
                # Each step turns no resolved shear by more than a fifth of the largest.
                dtau = np.abs(dx @ self.A.T).max(1)
                tau = np.abs(x @ self.A.T).max(1) + 1e-30
                limit = np.where(k == 0, 1.0, np.minimum(1.0, 0.2 * tau / (dtau + 1e-300)))
                x = x + limit[:, None] * dx
                if k == len(stages) - 1 and np.abs(r).max() < 1e-13:
                    break
        rate, _ = self.rates(x, self.n, active)
        residual = np.abs(rate @ self.B - d).max()
        assert residual < 1e-9, residual
        return rate, x

    def spin(self, rate, W_crystal):
        """The lattice spin in crystal axes, (G, 3, 3)."""
        return W_crystal - np.einsum("gs,sij->gij", rate, self.skew)


def loading(name):
    """D and W of the loading at unit equivalent strain rate, sample axes."""
    D, W = np.zeros((3, 3)), np.zeros((3, 3))
    if name == "tension":
        D = np.diag([1.0, -0.5, -0.5])
    elif name == "compression":
        D = -np.diag([1.0, -0.5, -0.5])
    elif name == "plane-strain":
        D = np.sqrt(3) / 2 * np.diag([1.0, 0.0, -1.0])
    elif name == "shear":
        L = np.zeros((3, 3))
        L[0, 2] = np.sqrt(3)
        D, W = 0.5 * (L + L.T), 0.5 * (L - L.T)
    return D, W


def orientations(angles_deg):
    """g (sample -> crystal components) of Bunge angles (G, 3)."""
    to_sample = Rotation.from_euler("ZXZ", angles_deg, degrees=True)
    return np.transpose(to_sample.as_matrix(), (0, 2, 1))


def taylor_factors(model, g, load="tension"):
    D, _ = loading(load)
    Dc = g @ D @ np.transpose(g, (0, 2, 1))
    rate, _ = model.solve(Dc)
    return np.abs(rate).sum(1)


def integrate(model, g, strain, steps, load="tension"):
    """The orientations g after `steps` explicit steps to `strain`, slip only."""
    D, W = loading(load)
    dt = strain / steps
    for _ in range(steps):
        gt = np.transpose(g, (0, 2, 1))
        rate, _ = model.solve(g @ D @ gt)
        spin = model.spin(rate, g @ W @ gt)
        axial = np.stack([spin[:, 2, 1], spin[:, 0, 2], spin[:, 1, 0]], -1)
        # Q = g^T turns as dQ/dt = Q [w]x (w in crystal axes): Q(dt) = Q exp(dt [w]x).
        turn = Rotation.from_rotvec(axial * dt).as_matrix()
        g = np.transpose(gt @ turn, (0, 2, 1))
    return g


def read_orientations(path):
    rows = np.loadtxt(path, comments="#", ndmin=2)
    return rows


def misorientation_deg(g1, g2):
    """The plain rotation angle between g1 and g2 (no symmetry), degrees."""
    m = g1 @ np.transpose(g2, (0, 2, 1))
    c = np.clip((np.trace(m, axis1=1, axis2=2) - 1) / 2, -1, 1)
    return np.degrees(np.arccos(c))
