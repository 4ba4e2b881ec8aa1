// The answers of strainsweep's dialogue: written by the dialogue, read by the sweep. The
// fields it shares with texpole (grains/shared_settings.h) mean the same thing there.
#pragma once

#include <cstdint>

#include "grains/shared_settings.h"

namespace strainsweep {

struct RunSettings : grains::SharedSettings {
  // Degrees: the step angle of row k is (k - 1) * angleInterval. Only stepCount is derived
  // from maxRotationAngle.
  double angleInterval = 0.0;
  // Rows of the sweep; -2147483648 (no row) when the quotient has no 32-bit value. The random
  // texture, which is asked no range, gets one row at angle 0.
  std::int32_t stepCount = 0;
};

}  // namespace strainsweep
