// The loading code handed to the twinning routines: which driving force ranks the variants.
// 2 selects the resolved shear stress of a full stress tensor; any other value scales the
// Schmid factor.
#pragma once

#include <cstdint>

namespace twinning {

// 1 for tension and -1 for compression along the loading axis, 2 for a stress tensor. Values
// other than 2 are not rejected: each multiplies every Schmid factor (0 makes them all 0).
using LoadingCode = std::int32_t;

inline constexpr LoadingCode kTension = 1;
inline constexpr LoadingCode kCompression = -1;
inline constexpr LoadingCode kStressTensor = 2;

}  // namespace twinning
