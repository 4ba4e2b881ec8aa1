// texpole's pole-family prompt: the {100}, {110} or {111} poles the run projects.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// Returns true and sets poleFamily for 100, 110 or 111. Any other answer prints
// "  WARNING INPUT!!!!" and returns false: the dialogue then goes back to the scatter angle
// (textured) or the Euler-space prompt.
bool run_pole_family_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                            std::int32_t& poleFamily);

}  // namespace dialogue
