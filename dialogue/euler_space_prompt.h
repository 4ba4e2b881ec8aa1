// texpole's Euler-space prompt: which Euler-angle records the run writes.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// 1 full Euler space, 2 the 45 section; any other integer is taken too and means no
// Euler-angle line.
void run_euler_space_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                            std::int32_t& eulerOutput);

}  // namespace dialogue
