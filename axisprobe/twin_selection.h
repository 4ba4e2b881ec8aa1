// axisprobe's own twin: the single twin system with the largest Schmid factor along a loading
// direction, ties going to the lowest system number.
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace axisprobe {

// best := m1, selected := D1.
void initmax(double m1, const kernel::Mat3& D1, double& best, kernel::Mat3& selected);
// Takes system k when its factor is strictly greater than the best so far.
void findmax(double mk, const kernel::Mat3& Dk, double& best, kernel::Mat3& selected);

// D := shape deformation of the selected system; v is left normalised by the Schmid factors.
void twin(kernel::Mat3& D, kernel::Vec3& v, std::int32_t sense);

}  // namespace axisprobe
