// The variant-count prompt, shared by texpole and strainsweep: how many of the ranked twin
// variants operate.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// Asks until an answer 1..12 (any other prints "WRONG INPUT!!!" and asks again).
void run_variant_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                              std::int32_t& variantCount);

}  // namespace dialogue
