// ORIENTATIONS.TXT fixtures. orientation_matrix gives G (sample = G crystal) with rows d, d x n, n
// in the left-handed frame of the result files; its second row negated is the right-handed TD, and
// g is the transpose.
#include "orientation_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "kernel/algebra.h"
#include "kernel/angles.h"
#include "kernel/bunge.h"
#include "kernel/orientation.h"

namespace twinplot_test {

namespace {

// Matrices are stored row by row, so element (i, j) is a[i * 3 + j]. For a rotation the transpose
// is also the inverse, which turns G into g.
kernel::Mat3 transpose(const kernel::Mat3& m) {
  kernel::Mat3 t;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t.a[i * 3 + j] = m.a[j * 3 + i];
  }
  return t;
}

// Rodrigues' formula for a turn by angle, in radians, about e. The axis must have unit length, or
// the result is no rotation. With e = (0, 0, 1) and 90 degrees, c = 0, s = 1 and k = 1, and the
// first column becomes (0, 1, 0): x goes to y.
kernel::Mat3 axis_rotation(const double e[3], double angle) {
  const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
  return kernel::Mat3{{c + e[0] * e[0] * k, e[0] * e[1] * k - e[2] * s, e[0] * e[2] * k + e[1] * s,
                       e[1] * e[0] * k + e[2] * s, c + e[1] * e[1] * k, e[1] * e[2] * k - e[0] * s,
                       e[2] * e[0] * k - e[1] * s, e[2] * e[1] * k + e[0] * s,
                       c + e[2] * e[2] * k}};
}

}  // namespace

// The direction d must lie in the plane n (d . n = 0) for the rows to be perpendicular. For Goss,
// d = [001] and n = (110), so TD = n x d points along [1 -1 0].
kernel::Mat3 ideal_orientation(kernel::Vec3 d, kernel::Vec3 n) {
  kernel::Mat3 G;
  kernel::orientation_matrix(d, n, G);
  // Elements 3 to 5 are the second row. Negating one row changes the determinant from -1 to 1, so
  // the transpose returned is a proper rotation.
  for (int j = 0; j < 3; ++j) G.a[3 + j] = -G.a[3 + j];
  return transpose(G);
}

// Four independent normal deviates have no preferred direction in four dimensions, so scaled to
// unit length they are a uniformly distributed unit quaternion, and its matrix a uniform rotation.
// Drawing three uniform Euler angles would not give that.
kernel::Mat3 random_orientation(std::mt19937& engine) {
  std::normal_distribution<double> normal;
  double q[4];
  double length = 0.0;
  for (double& x : q) {
    x = normal(engine);
    length += x * x;
  }
  // The matrix below assumes w, x, y and z have squares summing to 1.
  length = std::sqrt(length);
  for (double& x : q) x /= length;
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  return kernel::Mat3{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w),
                       2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                       2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
}

// The axis is uniform in direction, and the angle is uniform between -maxDeg and maxDeg, so the
// orientations crowd towards g more than an even filling of the ball would.
kernel::Mat3 scattered(const kernel::Mat3& g, double maxDeg, std::mt19937& engine) {
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  kernel::Vec3 e{{normal(engine), normal(engine), normal(engine)}};
  kernel::norm(e);
  const kernel::Mat3 R = axis_rotation(e.v, uniform(engine) * maxDeg / kernel::kDegreesPerRadian);
  // R multiplies from the left because g yields crystal components: the turn is about an axis
  // given in crystal axes.
  kernel::Mat3 out = kernel::matrix_matrix(R, g);
  return out;
}

kernel::Mat3 twin_of(const kernel::Mat3& g, kernel::Vec3 m) {
  kernel::norm(m);
  kernel::Mat3 T;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) T.a[i * 3 + j] = 2.0 * m.v[i] * m.v[j] - (i == j ? 1.0 : 0.0);
  }
  kernel::Mat3 out = kernel::matrix_matrix(T, g);
  return out;
}

std::string orientations_text(const std::vector<FixtureRow>& rows) {
  std::string text =
      "# ORIENTATIONS.TXT: test fixture\n"
      "# Bunge Euler angles (degrees), sample frame RD = x, TD = y, ND = z\n"
      "# grain variant system force weight phi1 Phi phi2\n";
  char line[160];
  for (const FixtureRow& row : rows) {
    const kernel::BungeAngles a = kernel::bunge_angles(row.g);
    // The system column repeats the variant, and the force is written as 0. snprintf cuts a line
    // longer than the buffer, which would lose its line end and join the next row.
    std::snprintf(line, sizeof line, "%8d %3d %3d %10.6f %9.6f %11.6f %11.6f %11.6f\n", row.grain,
                  row.variant, row.variant == 0 ? 0 : row.variant, 0.0, row.weight, a.phi1, a.Phi,
                  a.phi2);
    text += line;
  }
  return text;
}

}  // namespace twinplot_test
