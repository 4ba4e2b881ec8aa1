// The row count is the double quotient truncated, so 0.3 / 0.1 (2.9999999999999996) gives 2.
// Quotients without a 32-bit value give the most negative one, which makes a sweep of no row.
#include "strainsweep/sweep_range_prompt.h"

#include <limits>

namespace strainsweep {

std::int32_t step_count(double maxRotationAngle, double angleInterval) {
  const double quotient = maxRotationAngle / angleInterval;
  // Both bounds are exact doubles; NaN fails the test.
  if (quotient > -2147483649.0 && quotient < 2147483648.0) {
    return static_cast<std::int32_t>(quotient);
  }
  return std::numeric_limits<std::int32_t>::min();
}

void run_sweep_range_prompt(runtime::Console& console, SweepRangeAnswers& answers,
                            double& maxRotationAngle, double& angleInterval,
                            std::int32_t& stepCount) {
  console.say("  WHAT IS THE MAXIMUM_ROTATION_ANGLE?");
  console.say("  FOR INSTANCE: 0.000001, 1 , 180...");
  maxRotationAngle =
      dialogue::read_real_value(console, answers.maxRotationAngle, "maximum rotation angle");
  console.say("  WHAT IS THE ANGLE INTERVAL");
  console.say("  FOR INSTANCE: 1; 0.1; 0.01; 0.000.....1");
  console.say("  MUST SMALLER THAN MAXIMUM_ROTATION_ANGLE");
  angleInterval = dialogue::read_real_value(console, answers.angleInterval, "angle interval");
  stepCount = step_count(maxRotationAngle, angleInterval);
}

}  // namespace strainsweep
