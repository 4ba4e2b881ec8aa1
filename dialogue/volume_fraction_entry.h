// The volume-fraction entry, shared by texpole and strainsweep: one fraction per operating
// variant, their sum never above 1.
#pragma once

#include <array>
#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// The last answer of each slot's question.
using FractionAnswers = std::array<Remembered<double>, 12>;

// Reads variantCount fractions (1..12) into the first slots, each on its own line, and their
// sum into totalFraction; a sum above 1 prints "WRONG INPUT" and asks them all again. Single
// fractions are not checked, so zero and negative ones are taken.
void run_volume_fraction_entry(runtime::Console& console, FractionAnswers& answers,
                               std::int32_t variantCount, std::array<double, 12>& volumeFractions,
                               double& totalFraction);

}  // namespace dialogue
