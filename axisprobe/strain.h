// The true strain that a shape deformation gives along a direction, printed as it is computed.
#pragma once

#include "kernel/types.h"
#include "runtime/channel.h"

namespace axisprobe {

// Returns eps = ln(|D v| / |v|) after writing "the true strain is: " with eps in F8.4, then an
// empty line. Historical name: strain, in axisprobe.
double report_true_strain(const kernel::Mat3& D, const kernel::Vec3& v, runtime::Channel& out);

}  // namespace axisprobe
