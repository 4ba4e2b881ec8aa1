// The inverse-pole-figure colour key of the cube: a crystal direction's colour by where it falls
// in the standard triangle [001]-[101]-[111], red at [001], green at [101], blue at [111].
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace twinmap {

// With the direction's absolute components sorted a <= b <= c: red c - b, green b - a, blue a,
// scaled so that the largest is 255. 0xRRGGBB.
std::uint32_t ipf_key_colour(const kernel::Vec3& crystalDirection);

}  // namespace twinmap
