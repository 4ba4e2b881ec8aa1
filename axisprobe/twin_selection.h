// axisprobe's choice of twin: the single twin system with the largest Schmid factor along a loading
// direction, ties going to the lowest system number.
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace axisprobe {

// best := m1, selected := D1. Historical name: initmax.
void take_first_system(double m1, const kernel::Mat3& D1, double& best, kernel::Mat3& selected);
// Takes system k when its factor is strictly greater than the best so far. Historical name:
// findmax.
void take_if_greater(double mk, const kernel::Mat3& Dk, double& best, kernel::Mat3& selected);

// The shape deformation of the system with the largest Schmid factor along v (Historical name:
// twin, in axisprobe); v is left normalised by the Schmid factors.
kernel::Mat3 most_favoured_deformation(kernel::Vec3& v, std::int32_t sense);

}  // namespace axisprobe
