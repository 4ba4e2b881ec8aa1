// The Bunge angles a table or a summary prints for an orientation: of its equivalents under the
// cubic crystal and the sheet's two-fold turns, one in the 0 to 90 degree box, chosen by a fixed
// rule so that the same orientation is always printed alike.
#pragma once

#include <string>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"

namespace texture {

// The equivalent of q (crystal and sheet symmetry) with phi1, Phi, phi2 in 0 to 90 degrees, of
// those the one with phi2 nearest 45 degrees, then the smallest Phi, then the smallest phi1;
// sheet: false takes phi1 in 0 to 360 degrees (no sample symmetry).
kernel::BungeAngles angles_in_box(const kernel::Quaternion& q, bool sheet = true);

// "(90.00, 74.21, 45.00)".
std::string bunge_text(const kernel::BungeAngles& angles);

}  // namespace texture
