// The answers of strainsweep's dialogue: written by the dialogue, read by the sweep. Fields
// that texpole also has mean the same thing there.
#pragma once

#include <array>
#include <cstdint>

#include "kernel/types.h"
#include "twinning/loading_code.h"

namespace strainsweep {

struct RunSettings {
  // 1 tension along sample axis 1, -1 compression along it, 2 the full stress tensor.
  twinning::LoadingCode loadingCode = 0;
  // In the sample frame, row by row (TENSOR(k) is a[k-1]); the identity for codes 1 and -1.
  kernel::Mat3 stressTensor;
  // The texture menu number, 0..11 (11 the E orientation).
  std::int32_t textureChoice = 0;
  // False for the random texture (choice 0).
  bool textured = false;
  // d (along sample axis 1) and n (along sample axis 3), normalised; set by the texture menu
  // for choices 0, 1, 2, 4 and 11, grain by grain for the others.
  kernel::Vec3 idealDirection;
  kernel::Vec3 idealNormal;
  // Degrees. Only stepCount is derived from the maximum; the step angle of row k is
  // (k - 1) * angleInterval.
  double maxRotationAngle = 0.0;
  double angleInterval = 0.0;
  // Rows of the sweep; -2147483648 (no row) when the quotient has no 32-bit value. The random
  // texture, which is asked no range, gets one row at angle 0.
  std::int32_t stepCount = 0;
  // Grains per row; not validated.
  std::int32_t grainCount = 0;
  // 1..12.
  std::int32_t variantCount = 0;
  // Slot i-1 holds the fraction of the variant ranked i, for i = 1..variantCount.
  std::array<double, 12> volumeFractions{};
  // Never above 1.
  double totalFraction = 0.0;
};

}  // namespace strainsweep
