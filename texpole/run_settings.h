// The answers of texpole's dialogue: written by the dialogue, read by the grain loop.
// Every field is set before the final "Y"; the answers of an earlier pass to questions that the
// last pass did not ask stay.
#pragma once

#include <cstdint>

#include "grains/shared_settings.h"

namespace texpole {

struct RunSettings : grains::SharedSettings {
  // 1 full Euler space, 2 the 45 section, anything else: no Euler-angle line.
  std::int32_t eulerOutput = 0;
  // 100, 110 or 111.
  std::int32_t poleFamily = 0;
};

}  // namespace texpole
