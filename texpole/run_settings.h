// The answers of texpole's dialogue: written by the dialogue, read by the grain loop.
// Every field is set before the final "Y"; answers of an earlier pass that the last pass did not
// ask stay.
#pragma once

#include <array>
#include <cstdint>

#include "kernel/types.h"
#include "twinning/loading_code.h"

namespace texpole {

struct RunSettings {
  // 1 tension along sample axis 1, -1 compression along it, 2 the full stress tensor.
  twinning::LoadingCode loadingCode = 0;
  // In the sample frame, row by row (TENSOR(k) is a[k-1]); the identity for codes 1 and -1.
  kernel::Mat3 stressTensor;
  // The texture menu number, 0..10.
  std::int32_t textureChoice = 0;
  // False for the random texture (choice 0).
  bool textured = false;
  // d (crystal direction along sample axis 1) and n (crystal plane normal along sample axis 3),
  // normalised; set by the texture menu for choices 0, 1, 2 and 4 only, grain by grain otherwise.
  kernel::Vec3 idealDirection;
  kernel::Vec3 idealNormal;
  // Degrees; asked only for a textured choice, not validated.
  double maxRotationAngle = 0.0;
  // 1 full Euler space, 2 the 45 section, anything else: no Euler-angle line.
  std::int32_t eulerOutput = 0;
  // 100, 110 or 111.
  std::int32_t poleFamily = 0;
  // Not validated: zero or negative counts are taken as given.
  std::int32_t grainCount = 0;
  // 1..12.
  std::int32_t variantCount = 0;
  // Slot i-1 holds the fraction of the variant ranked i, for i = 1..variantCount.
  std::array<double, 12> volumeFractions{};
  // The sum of the variantCount fractions in entry order; never above 1.
  double totalFraction = 0.0;
};

}  // namespace texpole
