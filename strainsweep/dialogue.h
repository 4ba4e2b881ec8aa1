// strainsweep's console dialogue: texpole's pieces with strainsweep's texture menu, sweep
// range and equal-fractions question, until the user quits or confirms the answers.
#pragma once

#include <fcntl.h>

#include <cstdint>
#include <string>

#include "dialogue/deformation_menu.h"
#include "dialogue/questions.h"
#include "dialogue/remembered_answer.h"
#include "runtime/channel.h"
#include "runtime/console.h"
#include "strainsweep/equal_fractions_question.h"
#include "strainsweep/run_settings.h"
#include "strainsweep/sweep_range_prompt.h"

namespace strainsweep {

// The last answer of every question, kept across the passes of one dialogue so that a null
// answer can keep it.
struct DialogueAnswers {
  dialogue::DeformationAnswers deformation;
  dialogue::Remembered<std::int32_t> texture;
  SweepRangeAnswers sweepRange;
  dialogue::Remembered<std::int32_t> grainCount;
  dialogue::Remembered<std::int32_t> variantCount;
  EqualFractionsAnswers equalFractions;
  dialogue::FractionAnswers fractions;
  dialogue::Remembered<std::string> confirmation;
};

// Returns false when the user quits (0 at the deformation-type menu), true after the final
// "Y" with every field of settings filled by the last pass. The strain file of the chosen
// texture is opened on strainFile (in dirFd) at the texture menu and stays open either way.
bool run_dialogue(runtime::Console& console, RunSettings& settings, runtime::Channel& strainFile,
                  int dirFd = AT_FDCWD);

}  // namespace strainsweep
