// The shape deformation of one twin system: a simple shear on the twin plane.
// D = I + s u h^T, so D v = v + s (h . v) u; crystal axes throughout.
#pragma once

#include "kernel/types.h"

namespace twinning {

// D = I + s u h^T with s the twinning shear; h and u are unit vectors and are not changed.
// Historical name: deform.
kernel::Mat3 shape_deformation(const kernel::Vec3& h, const kernel::Vec3& u);

}  // namespace twinning
