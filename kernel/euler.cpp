// Euler angles (Phi, phi1, phi2) in degrees of a grain and of its twelve twin variants.
// Degrees use the single-precision factor 180/3.1416, so a right angle comes out as 89.9998.
#include "kernel/euler.h"

#include <cmath>

#include "kernel/algebra.h"
#include "kernel/angles.h"

namespace kernel {
namespace {

// Maps an arc cosine in [0, 180] into [0, 90]. A NaN fails the comparison and stays NaN;
// exactly 90 is not folded.
double fold(double angle) {
  return angle > 90.0 ? 180.0 - angle : angle;
}

// u: unit crystal direction along sample axis 1, w: along sample axis 3. Bunge: w is
// (sin phi2 sin Phi, cos phi2 sin Phi, cos Phi) and u3 is sin phi1 sin Phi.
void angles_of_frame(const Vec3& u, const Vec3& w, double& Phi, double& phi1, double& phi2) {
  Phi = kClassicDegreesPerRadian * std::acos(w.v[2]);
  phi2 =
      kClassicDegreesPerRadian * std::acos(w.v[1] / std::sqrt(w.v[0] * w.v[0] + w.v[1] * w.v[1]));
  phi1 = kClassicDegreesPerRadian *
         std::acos(std::sqrt(1.0 - u.v[2] * u.v[2] / (w.v[0] * w.v[0] + w.v[1] * w.v[1])));
  Phi = fold(Phi);
  phi2 = fold(phi2);
  phi1 = fold(phi1);
}

}  // namespace

void grain_frame_angles(const Vec3& d, const Vec3& n, const Mat3& R, Vec3& u, Vec3& w, double& Phi,
                        double& phi1, double& phi2) {
  u = matrix_vector(R, d);
  w = matrix_vector(R, n);
  norm(w);
  norm(u);
  angles_of_frame(u, w, Phi, phi1, phi2);
}

void variant_frame_angles(const Mat3& Q, const Vec3& u, const Vec3& w, double& Phi, double& phi1,
                          double& phi2) {
  Vec3 q;
  Vec3 p;
  q = matrix_vector(Q, w);
  p = matrix_vector(Q, u);
  norm(q);
  norm(p);
  angles_of_frame(p, q, Phi, phi1, phi2);
}

}  // namespace kernel
