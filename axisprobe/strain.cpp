// The true strain along one loading direction.
#include "axisprobe/strain.h"

#include <cmath>

#include "kernel/algebra.h"

namespace axisprobe {

double report_true_strain(const kernel::Mat3& D, const kernel::Vec3& v, runtime::Channel& out) {
  static const runtime::Format kStrainLine("('the true strain is: ',F8.4,/)");
  kernel::Vec3 w = kernel::matrix_vector(D, v);
  double ww, vv;
  ww = kernel::dot(w, w);
  vv = kernel::dot(v, v);
  // The ratio of lengths cancels the scale of v: a vector stretched from 2 to 2.2 gives ln 1.1 =
  // 0.0953. Shortening gives a negative strain.
  const double eps = std::log(std::sqrt(ww) / std::sqrt(vv));
  out.write(kStrainLine, {eps});
  return eps;
}

}  // namespace axisprobe
