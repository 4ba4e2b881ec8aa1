// Selection of one twin system per loading direction.
#include "axisprobe/twin_selection.h"

#include "twinning/deformation.h"
#include "twinning/driving_force.h"
#include "twinning/twin_system.h"

namespace axisprobe {

void take_first_system(double m1, const kernel::Mat3& D1, double& best, kernel::Mat3& selected) {
  best = m1;
  selected = D1;
}

void take_if_greater(double mk, const kernel::Mat3& Dk, double& best, kernel::Mat3& selected) {
  // Strictly greater, so an equal later factor changes nothing: 0.2, 0.5, 0.5 keeps the second
  // system.
  if (mk > best) {
    best = mk;
    selected = Dk;
  }
}

kernel::Mat3 most_favoured_deformation(kernel::Vec3& v, std::int32_t sense) {
  twinning::TwinSystemTable table;
  twinning::build_twin_systems(table);
  kernel::Mat3 deformations[12];
  for (int k = 0; k < 12; ++k)
    deformations[k] = twinning::shape_deformation(table[k].h, table[k].u);
  double factors[12];
  // The call also normalises v in place, so the caller's vector has changed on return.
  for (int k = 0; k < 12; ++k)
    factors[k] = twinning::normalise_and_schmid_factor(v, table[k].h, table[k].u, sense);
  double best;
  kernel::Mat3 D;
  // Seeding from system 0 instead of zero leaves D set even when every factor is negative or, with
  // sense 0, zero.
  take_first_system(factors[0], deformations[0], best, D);
  for (int k = 1; k < 12; ++k) take_if_greater(factors[k], deformations[k], best, D);
  return D;
}

}  // namespace axisprobe
