// axisprobe's own strain: the true strain that a shape deformation gives along a direction,
// printed as it is computed.
#pragma once

#include "kernel/types.h"
#include "runtime/channel.h"

namespace axisprobe {

// eps := ln(|D v| / |v|); writes "the true strain is: " with eps in F8.4, then an empty line.
void strain(const kernel::Mat3& D, const kernel::Vec3& v, double& eps, runtime::Channel& out);

}  // namespace axisprobe
