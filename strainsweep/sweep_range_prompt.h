// strainsweep's sweep-range prompt: the largest scatter angle and the step between rows, and
// from them the number of rows.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace strainsweep {

struct SweepRangeAnswers {
  dialogue::Remembered<double> maxRotationAngle;
  dialogue::Remembered<double> angleInterval;
};

// maxRotationAngle / angleInterval truncated toward zero; -2147483648 when the quotient is
// NaN, infinite or its truncation has no 32-bit value.
std::int32_t step_count(double maxRotationAngle, double angleInterval);

// Asks both angles (unchecked) and sets stepCount from them.
void run_sweep_range_prompt(runtime::Console& console, SweepRangeAnswers& answers,
                            double& maxRotationAngle, double& angleInterval,
                            std::int32_t& stepCount);

}  // namespace strainsweep
