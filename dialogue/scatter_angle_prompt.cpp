// The scatter angle bounds the random rotation of every grain after the first; it is not
// validated, so negative and large angles reach the orientation step as given.
#include "dialogue/scatter_angle_prompt.h"

namespace dialogue {

void run_scatter_angle_prompt(runtime::Console& console, Remembered<double>& last,
                              double& maxRotationAngle) {
  console.say("  WHAT IS THE MAXIMUM ROTATION ANGLE?");
  console.say("  USUALLY LESS THAN 45 DEGREE");
  maxRotationAngle = read_real_value(console, last);
}

}  // namespace dialogue
