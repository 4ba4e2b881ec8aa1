// Schmid factor and resolved shear stress. The in-place normalisations and the route through the
// in-plane traction are kept as they are: their last bits decide ties in the ranking.
#include "twinning/driving_force.h"

#include "kernel/algebra.h"

namespace twinning {

void normalise_and_schmid_factor(double& m, kernel::Vec3& a, kernel::Vec3& h, kernel::Vec3& u,
                                 LoadingCode code) {
  kernel::norm(a);
  kernel::norm(h);
  kernel::norm(u);
  schmid_factor(m, a, h, u, code);
}

void normalise_and_resolved_shear_stress(double& F, const kernel::Mat3& S, kernel::Vec3& h,
                                         kernel::Vec3& u) {
  kernel::norm(h);
  kernel::norm(u);
  resolved_shear_stress(F, S, h, u);
}

void schmid_factor(double& m, const kernel::Vec3& a, const kernel::Vec3& h, const kernel::Vec3& u,
                   LoadingCode code) {
  double cos_phi = 0.0;
  double cos_lambda = 0.0;
  kernel::dot(a, h, cos_phi);
  kernel::dot(a, u, cos_lambda);
  m = static_cast<double>(code) * cos_phi * cos_lambda;
}

void resolved_shear_stress(double& F, const kernel::Mat3& S, const kernel::Vec3& h,
                           const kernel::Vec3& u) {
  kernel::Vec3 traction;
  kernel::matrix_vector(S, h, traction);
  if (traction.v[0] == h.v[0] && traction.v[1] == h.v[1] && traction.v[2] == h.v[2]) {
    F = 0.0;
    return;
  }
  // e is the unit vector of the traction's component in the plane: h x (t x h), normalised.
  // A traction parallel to h but not equal to it normalises a (near) zero vector here and
  // gives NaN or a tiny value; that is accepted as is.
  kernel::Vec3 w;
  kernel::cross(traction, h, w);
  kernel::Vec3 e;
  kernel::cross(h, w, e);
  kernel::norm(e);
  double tau = 0.0;
  kernel::dot(traction, e, tau);
  double e_dot_u = 0.0;
  kernel::dot(e, u, e_dot_u);
  F = e_dot_u * tau;
}

}  // namespace twinning
