// The slip systems from their integer indices, the twin systems from the suite's table, each
// with its Schmid deviator and its spin.
#include "taylor/shear_systems.h"

#include "kernel/algebra.h"
#include "twinning/twin_constants.h"

namespace taylor {
namespace {

struct SlipIndices {
  int plane[3];
  int direction[3];
};

// The planes in the order of the twin table, three <110> directions in each.
constexpr SlipIndices kSlipIndices[kSlipSystemCount] = {
    {{1, 1, 1}, {0, 1, -1}},   {{1, 1, 1}, {-1, 0, 1}},   {{1, 1, 1}, {1, -1, 0}},
    {{1, -1, -1}, {0, 1, -1}}, {{1, -1, -1}, {1, 0, 1}},  {{1, -1, -1}, {1, 1, 0}},
    {{-1, 1, -1}, {0, 1, 1}},  {{-1, 1, -1}, {1, 0, -1}}, {{-1, 1, -1}, {1, 1, 0}},
    {{-1, -1, 1}, {0, 1, 1}},  {{-1, -1, 1}, {1, 0, 1}},  {{-1, -1, 1}, {1, -1, 0}},
};

kernel::Vec3 unit_from_indices(const int (&i)[3]) {
  kernel::Vec3 v{{static_cast<double>(i[0]), static_cast<double>(i[1]), static_cast<double>(i[2])}};
  kernel::norm(v);
  return v;
}

ShearSystems build_shear_systems() {
  ShearSystems systems;
  for (int k = 0; k < kSlipSystemCount; ++k) {
    systems.slip[k] = make_shear_system(unit_from_indices(kSlipIndices[k].plane),
                                        unit_from_indices(kSlipIndices[k].direction));
  }
  const twinning::TwinConstants& twins = twinning::twin_constants();
  for (int k = 0; k < kTwinSystemCount; ++k) {
    systems.twin[k] = make_shear_system(twins.systems[k].h, twins.systems[k].u);
  }
  return systems;
}

}  // namespace

ShearSystem make_shear_system(const kernel::Vec3& n, const kernel::Vec3& b) {
  ShearSystem s;
  s.normal = n;
  s.direction = b;
  kernel::Mat3 bn;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) bn.a[3 * i + j] = b.v[i] * n.v[j];
  }
  s.schmid = deviator_of(bn);
  // skew(b (x) n) = (b n^T - n b^T) / 2 acts on x as ((n x b) / 2) x x.
  const kernel::Vec3 axis = kernel::cross(n, b);
  s.spin = kernel::Vec3{{0.5 * axis.v[0], 0.5 * axis.v[1], 0.5 * axis.v[2]}};
  return s;
}

const ShearSystems& shear_systems() {
  static const ShearSystems systems = build_shear_systems();
  return systems;
}

}  // namespace taylor
