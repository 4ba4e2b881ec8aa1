// The answers that texpole and strainsweep share: the loading, the texture, the grains and the
// operating twin variants. A field means the same in both programs.
#pragma once

#include <array>
#include <cstdint>

#include "kernel/types.h"
#include "twinning/loading_code.h"

namespace grains {

struct SharedSettings {
  // kTension along sample axis 1, kCompression along it, kStressTensor the full tensor.
  twinning::LoadingCode loadingCode = 0;
  // In the sample frame, row by row (TENSOR(k) is a[k-1]); the identity for codes 1 and -1.
  kernel::Mat3 stressTensor;
  // The texture menu number: 0..10, and strainsweep's 11 (the E orientation); the names are in
  // grains/texture_component.h.
  std::int32_t textureChoice = 0;
  // False for the random texture (choice 0).
  bool textured = false;
  // d (crystal direction along sample axis 1) and n (crystal plane normal along sample axis 3),
  // normalised; set by the texture menu for the single-orientation choices (0, 1, 2, 4, and
  // strainsweep's 11), grain by grain for the others.
  kernel::Vec3 idealDirection;
  kernel::Vec3 idealNormal;
  // Degrees; asked only for a textured choice, not validated. texpole scatters its grains by at
  // most this angle; strainsweep derives its number of rows from it.
  double maxRotationAngle = 0.0;
  // Not validated: zero or negative counts are taken as given.
  std::int32_t grainCount = 0;
  // 1..12.
  std::int32_t variantCount = 0;
  // Slot i-1 holds the fraction of the variant ranked i, for i = 1..variantCount.
  std::array<double, 12> volumeFractions{};
  // The total twinned fraction; never above 1.
  double totalFraction = 0.0;
};

}  // namespace grains
