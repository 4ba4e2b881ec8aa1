// The stress-tensor entry of the deformation-type menu: six components of the upper
// triangle, the symmetric echo and its Y/N question.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogue/remembered_answer.h"
#include "kernel/types.h"
#include "runtime/console.h"
#include "twinning/loading_code.h"

namespace dialogue {

struct StressTensorAnswers {
  // TENSOR(1), (2), (3), (5), (6), (9), in the order they are asked.
  std::array<Remembered<double>, 6> components;
  Remembered<std::string> confirmation;
};

// Asks the components until the echo is confirmed with "Y"; "N" asks all six again, any other
// answer shows the echo again. Leaves the symmetric tensor and loadingCode 2.
void run_stress_tensor_entry(runtime::Console& console, StressTensorAnswers& answers,
                             kernel::Mat3& stressTensor, twinning::LoadingCode& loadingCode);

}  // namespace dialogue
