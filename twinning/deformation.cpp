// Shape deformation of a twin system. Element (i,j) is delta_ij + s u_i h_j, formed in that
// order: row i carries u_i, column j carries h_j.
#include "twinning/deformation.h"

#include "twinning/twin_system.h"

namespace twinning {

kernel::Mat3 shape_deformation(const kernel::Vec3& h, const kernel::Vec3& u) {
  const double s = twinning_shear();
  kernel::Mat3 D;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double delta = (i == j) ? 1.0 : 0.0;
      D.a[3 * i + j] = delta + s * u.v[i] * h.v[j];
    }
  }
  return D;
}

}  // namespace twinning
