// Grain rotations drawn at random. The draws are taken into named locals first, so that their
// order in the stream is fixed by the statement order and not by argument evaluation.
#include "kernel/sampling.h"

#include <cmath>

#include "kernel/algebra.h"
#include "kernel/angles.h"
#include "kernel/uniform_draw.h"

namespace kernel {

void random_rotation(DrawStream& stream, Mat3& R, Vec3& y, const Vec3& x) {
  const double r1 = uniform_draw(stream);
  const double r2 = uniform_draw(stream);
  const double r3 = uniform_draw(stream);
  random_rotation_from_draws(R, y, x, r1, r2, r3);
}

// All four draws are taken even when maxAngleDeg is 0, so the stream advances equally for every
// scatter width.
void scattered_rotation(DrawStream& stream, Mat3& R, Vec3& y, const Vec3& x, double maxAngleDeg) {
  const double r1 = uniform_draw(stream);
  const double r2 = uniform_draw(stream);
  const double r3 = uniform_draw(stream);
  const double r4 = uniform_draw(stream);
  scattered_rotation_from_draws(R, y, x, maxAngleDeg, r1, r2, r3, r4);
}

void random_rotation_from_draws(Mat3& R, Vec3& y, const Vec3& x, double r1, double r2, double r3) {
  // r1 = 0, 0.5 and 1 give about -90, 0 and +90 degrees.
  const double alpha = (0.5 * r1 - 0.25) * kFullTurnSingle;
  const double mu = 2.0 * r2 - 1.0;
  const double gamma = (0.5 * r3 - 0.25) * kFullTurnSingle;
  // mu stays in [-1, 1] for r2 in [0, 1], so the root is real; s is sin Phi, never negative.
  const double s = std::sqrt(1.0 - mu * mu);
  const double ca = std::cos(alpha);
  const double sa = std::sin(alpha);
  const double cg = std::cos(gamma);
  const double sg = std::sin(gamma);
  R.at(1, 1) = ca * cg - sa * sg * mu;
  R.at(1, 2) = sa * cg + ca * sg * mu;
  R.at(1, 3) = s * sg;
  R.at(2, 1) = -ca * sg - sa * cg * mu;
  R.at(2, 2) = -sa * sg + ca * cg * mu;
  R.at(2, 3) = s * cg;
  R.at(3, 1) = s * sa;
  R.at(3, 2) = -s * ca;
  R.at(3, 3) = mu;
  // R is complete and x is read before y is assigned, so x and y may be the same vector.
  y = matrix_vector(R, x);
}

void scattered_rotation_from_draws(Mat3& R, Vec3& y, const Vec3& x, double maxAngleDeg, double r1,
                                   double r2, double r3, double r4) {
  double e1 = 2.0 * r1 - 1.0;
  double e2 = 2.0 * r2 - 1.0;
  double e3 = 2.0 * r3 - 1.0;
  // r1, r2 and r3 must not all be 0.5, or the length is 0 and R fills with NaN. uniform_draw never
  // returns 0.5, since 32767 is odd.
  const double length = std::sqrt(e1 * e1 + e2 * e2 + e3 * e3);
  e1 = e1 / length;
  e2 = e2 / length;
  e3 = e3 / length;
  // With maxAngleDeg = 15 and r4 = 1, theta = 0.25 * 3.14159 * 15 / 45 = 0.2618 radians, which is
  // 15 degrees; r4 = 0.5 gives 0.
  const double theta = (0.5 * r4 - 0.25) * kPiSingle * maxAngleDeg / 45.0;
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  // At theta = 0, c is 1 and s is 0, so only the c added on the diagonal survives.
  R.at(1, 1) = e1 * e1 * (1.0 - c) + c;
  R.at(1, 2) = e1 * e2 * (1.0 - c) + s * e3;
  R.at(1, 3) = e1 * e3 * (1.0 - c) - s * e2;
  R.at(2, 1) = e1 * e2 * (1.0 - c) - s * e3;
  R.at(2, 2) = e2 * e2 * (1.0 - c) + c;
  R.at(2, 3) = e2 * e3 * (1.0 - c) + s * e1;
  R.at(3, 1) = e1 * e3 * (1.0 - c) + s * e2;
  R.at(3, 2) = e2 * e3 * (1.0 - c) - s * e1;
  R.at(3, 3) = e3 * e3 * (1.0 - c) + c;
  y = matrix_vector(R, x);
}

}  // namespace kernel
