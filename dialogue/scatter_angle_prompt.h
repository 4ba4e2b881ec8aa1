// texpole's scatter-angle prompt: the largest rotation of a grain away from the ideal
// orientation, asked for the textured choices only.
#pragma once

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// Degrees, taken unchecked (the "less than 45" line is advice only).
void run_scatter_angle_prompt(runtime::Console& console, Remembered<double>& last,
                              double& maxRotationAngle);

}  // namespace dialogue
