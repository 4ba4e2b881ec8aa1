// The final confirmation of texpole's and strainsweep's dialogues: run with these answers,
// or start the dialogue again.
#pragma once

#include <string>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// Asks until "Y" (returns true: the run starts) or "N" (returns false: the dialogue starts
// again from the deformation-type menu); any other answer prints "WRONG INPUT!!!".
bool run_final_confirmation(runtime::Console& console, Remembered<std::string>& last);

}  // namespace dialogue
