// strainsweep's console dialogue: texpole's pieces with strainsweep's texture menu, sweep
// range and equal-fractions question, until the user quits or confirms the answers.
#pragma once

#include <fcntl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/deformation_menu.h"
#include "dialogue/named_answers.h"
#include "dialogue/questions.h"
#include "dialogue/remembered_answer.h"
#include "grains/texture_component.h"
#include "runtime/channel.h"
#include "runtime/console.h"
#include "strainsweep/equal_fractions_question.h"
#include "strainsweep/run_settings.h"
#include "strainsweep/sweep_range_prompt.h"
#include "twinning/loading_code.h"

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

// The answers of one pass of the dialogue, given by name on the command line (--loading,
// --texture, --max-angle, ...); the defaults are those --help lists.
struct NamedAnswers {
  // The deformation menu's answer; a tensor in the sample frame.
  dialogue::NamedLoading loading;
  std::int32_t texture = grains::kRandomTexture;
  double maxRotationAngle = 45.0;  // with angleInterval, asked for a textured run only
  double angleInterval = 1.0;
  std::int32_t grainCount = 500;
  // Equal fractions: variantCount variants sharing equalTotal; otherwise one fraction each.
  std::int32_t variantCount = 3;
  double equalTotal = 0.3;
  std::vector<double> fractions;  // empty: the equal fractions
};

// The answer file of one pass that ends in "Y", with a note on each line.
std::string answer_file(const NamedAnswers& named);

// Returns false when the user quits (0 at the deformation-type menu), true after the final
// "Y" with every field of settings filled by the last pass. The strain file of the chosen
// texture is opened on strainFile (in dirFd) at the texture menu and stays open either way.
bool run_dialogue(runtime::Console& console, RunSettings& settings, runtime::Channel& strainFile,
                  int dirFd = AT_FDCWD);

}  // namespace strainsweep
