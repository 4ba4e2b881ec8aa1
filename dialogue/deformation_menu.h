// The deformation-type menu, the first question of texpole's and strainsweep's dialogues:
// tension, compression, a stress tensor, or quit.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "dialogue/stress_tensor_entry.h"
#include "kernel/types.h"
#include "runtime/console.h"
#include "twinning/loading_code.h"

namespace dialogue {

struct DeformationAnswers {
  Remembered<std::int32_t> choice;
  StressTensorAnswers tensor;
};

// Asks until a valid answer (an invalid one prints "  WRONG INPUT!!!", is refused on the console
// (runtime::Console::refuse) and asked again).
// Returns false for the answer 0 (quit), with nothing printed after the menu; otherwise
// loadingCode and stressTensor are set (kTension or kCompression with the identity,
// kStressTensor from the entry).
bool run_deformation_menu(runtime::Console& console, DeformationAnswers& answers,
                          twinning::LoadingCode& loadingCode, kernel::Mat3& stressTensor);

}  // namespace dialogue
