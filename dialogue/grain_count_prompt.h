// The grain-count prompt, shared by texpole and strainsweep.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// Taken unchecked: zero and negative counts go to the run as given.
void run_grain_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                            std::int32_t& grainCount);

}  // namespace dialogue
