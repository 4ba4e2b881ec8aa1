// True strains from the accumulated deformed sample axes.
#include "strainsweep/strain.h"

#include <cmath>

namespace strainsweep {

kernel::Vec3 polycrystal_true_strains(const kernel::AxisTriple& A, std::int32_t N) {
  kernel::Vec3 E;
  for (int j = 0; j < 3; ++j) {
    const double* a = A[j].v;
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double stretch = length / static_cast<double>(N);
    E.v[j] = std::log(stretch);
  }
  return E;
}

}  // namespace strainsweep
