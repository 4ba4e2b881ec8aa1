// strainsweep's equal-fractions question: the operating variants may share one total
// fraction equally instead of being given one fraction each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace strainsweep {

struct EqualFractionsAnswers {
  dialogue::Remembered<std::string> equal;
  dialogue::Remembered<double> totalFraction;
};

// Asks until "Y" or "N" (any other answer prints "WRONG INPUT!!!"). On "Y" asks the total
// fraction until it is not above 1, shares it equally over the variantCount first slots and
// returns true; on "N" returns false and the caller runs the volume-fraction entry.
bool run_equal_fractions_question(runtime::Console& console, EqualFractionsAnswers& answers,
                                  std::int32_t variantCount,
                                  std::array<double, 12>& volumeFractions, double& totalFraction);

}  // namespace strainsweep
