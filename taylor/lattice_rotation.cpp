// Rodrigues' formula with sin(t)/t and (1 - cos t)/t^2 taken from their series below a small
// angle, where the quotients lose their digits.
#include "taylor/lattice_rotation.h"

#include <cmath>

#include "kernel/algebra.h"

namespace taylor {

kernel::Mat3 exact_rotation(const kernel::Vec3& w, double dt) {
  const kernel::Vec3 a{{w.v[0] * dt, w.v[1] * dt, w.v[2] * dt}};
  const double t2 = kernel::dot(a, a);
  const double t = std::sqrt(t2);
  double sinc, versc;  // sin t / t, (1 - cos t) / t^2
  if (t < 1e-4) {
    sinc = 1.0 - t2 / 6.0;
    versc = 0.5 - t2 / 24.0;
  } else {
    sinc = std::sin(t) / t;
    versc = (1.0 - std::cos(t)) / t2;
  }
  // I + sinc [a]x + versc [a]x^2, with [a]x^2 = a a^T - t^2 I.
  kernel::Mat3 R;
  const double x = a.v[0], y = a.v[1], z = a.v[2];
  R.at(1, 1) = 1.0 + versc * (x * x - t2);
  R.at(2, 2) = 1.0 + versc * (y * y - t2);
  R.at(3, 3) = 1.0 + versc * (z * z - t2);
  R.at(1, 2) = versc * x * y - sinc * z;
  R.at(2, 1) = versc * x * y + sinc * z;
  R.at(1, 3) = versc * x * z + sinc * y;
  R.at(3, 1) = versc * x * z - sinc * y;
  R.at(2, 3) = versc * y * z - sinc * x;
  R.at(3, 2) = versc * y * z + sinc * x;
  return R;
}

kernel::Vec3 lattice_spin(const kernel::Mat3& g, const kernel::Vec3& spinSample,
                          const RateSolution& solution) {
  // An axial vector turns with the rotation: the spin g W g^T has the axial vector g w.
  kernel::Vec3 w = kernel::matrix_vector(g, spinSample);
  const ShearSystems& systems = shear_systems();
  for (int k = 0; k < kSlipSystemCount; ++k) {
    const double rate = solution.slip[k];
    for (int i = 0; i < 3; ++i) w.v[i] -= rate * systems.slip[k].spin.v[i];
  }
  for (int k = 0; k < kTwinSystemCount; ++k) {
    const double rate = solution.twin[k];
    for (int i = 0; i < 3; ++i) w.v[i] -= rate * systems.twin[k].spin.v[i];
  }
  return w;
}

kernel::Mat3 turned_orientation(const kernel::Mat3& g, const kernel::Vec3& spinCrystal, double dt) {
  return kernel::matrix_matrix(exact_rotation(spinCrystal, -dt), g);
}

}  // namespace taylor
