// The twin-system table and the twinning shear. The integer indices are the data; the unit
// vectors are whatever kernel::norm makes of them, so their last bits match every other caller.
#include "twinning/twin_system.h"

#include <cmath>

#include "kernel/algebra.h"

namespace twinning {

namespace {

struct SystemIndices {
  int plane[3];
  int direction[3];
};

// Three consecutive systems per plane; the sense of each direction is the twinning sense.
constexpr SystemIndices kIndices[12] = {
    {{1, 1, 1}, {1, 1, -2}},     {{1, 1, 1}, {1, -2, 1}},   {{1, 1, 1}, {-2, 1, 1}},
    {{1, -1, -1}, {1, 2, -1}},   {{1, -1, -1}, {1, -1, 2}}, {{1, -1, -1}, {-2, -1, -1}},
    {{-1, 1, -1}, {-1, -2, -1}}, {{-1, 1, -1}, {-1, 1, 2}}, {{-1, 1, -1}, {2, 1, -1}},
    {{-1, -1, 1}, {-1, -1, -2}}, {{-1, -1, 1}, {-1, 2, 1}}, {{-1, -1, 1}, {2, -1, 1}},
};

kernel::Vec3 from_indices(const int (&i)[3]) {
  return kernel::Vec3{
      {static_cast<double>(i[0]), static_cast<double>(i[1]), static_cast<double>(i[2])}};
}

}  // namespace

void build_twin_systems(TwinSystemTable& table) {
  for (int k = 0; k < 12; ++k) {
    TwinSystem& system = table[k];
    system.number = k + 1;
    system.h = from_indices(kIndices[k].plane);
    system.u = from_indices(kIndices[k].direction);
    kernel::norm(system.h);
    kernel::norm(system.u);
  }
}

double twinning_shear() {
  return 1.0 / std::sqrt(2.0);
}

}  // namespace twinning
