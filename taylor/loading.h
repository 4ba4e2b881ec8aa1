// The imposed velocity gradient L of each loading, in the right-handed sample frame RD, TD, ND,
// scaled to a von Mises equivalent strain rate of 1 (sqrt(2/3 D:D) = 1, D the symmetric part).
#pragma once

#include <optional>
#include <string_view>

#include "kernel/types.h"

namespace taylor {

enum class Loading { tension, compression, plane_strain, shear };

struct VelocityGradient {
  kernel::Mat3 D;     // the strain rate, symmetric and traceless
  kernel::Vec3 spin;  // the axial vector w of the spin W = skew(L): W x = w x x
};

// tension: D = diag(1, -1/2, -1/2) along RD; compression its negative; plane-strain (rolling):
// D = sqrt(3)/2 diag(1, 0, -1), elongation along RD, thinning along ND; shear (simple shear):
// L = sqrt(3) e_RD (x) e_ND, the RD displacement growing with ND.
VelocityGradient velocity_gradient(Loading loading);

// "tension", "compression", "plane-strain", "shear".
std::string_view loading_name(Loading loading);
std::optional<Loading> loading_of_name(std::string_view name);

}  // namespace taylor
