// Schmid factor and resolved shear stress. The in-place normalisations and the route through the
// in-plane traction are kept as they are: their last bits decide ties in the ranking.
#include "twinning/driving_force.h"

#include "kernel/algebra.h"

namespace twinning {

double normalise_and_schmid_factor(kernel::Vec3& a, kernel::Vec3& h, kernel::Vec3& u,
                                   LoadingCode code) {
  kernel::norm(a);
  kernel::norm(h);
  kernel::norm(u);
  return schmid_factor(a, h, u, code);
}

double normalise_and_resolved_shear_stress(const kernel::Mat3& S, kernel::Vec3& h,
                                           kernel::Vec3& u) {
  kernel::norm(h);
  kernel::norm(u);
  return resolved_shear_stress(S, h, u);
}

double schmid_factor(const kernel::Vec3& a, const kernel::Vec3& h, const kernel::Vec3& u,
                     LoadingCode code) {
  const double cos_phi = kernel::dot(a, h);
  const double cos_lambda = kernel::dot(a, u);
  return static_cast<double>(code) * cos_phi * cos_lambda;
}

double resolved_shear_stress(const kernel::Mat3& S, const kernel::Vec3& h, const kernel::Vec3& u) {
  const kernel::Vec3 traction = kernel::matrix_vector(S, h);
  if (traction.v[0] == h.v[0] && traction.v[1] == h.v[1] && traction.v[2] == h.v[2]) return 0.0;
  // e is the unit vector of the traction's component in the plane: h x (t x h), normalised.
  // A traction parallel to h but not equal to it normalises a (near) zero vector here and
  // gives NaN or a tiny value; that is accepted as is.
  const kernel::Vec3 w = kernel::cross(traction, h);
  kernel::Vec3 e = kernel::cross(h, w);
  kernel::norm(e);
  const double tau = kernel::dot(traction, e);
  const double e_dot_u = kernel::dot(e, u);
  return e_dot_u * tau;
}

}  // namespace twinning
