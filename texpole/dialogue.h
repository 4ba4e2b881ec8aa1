// texpole's console dialogue: the banner, then the pieces in order, with their loops back,
// until the user quits or confirms the answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/deformation_menu.h"
#include "dialogue/named_answers.h"
#include "dialogue/questions.h"
#include "dialogue/remembered_answer.h"
#include "grains/texture_component.h"
#include "runtime/console.h"
#include "texpole/run_settings.h"
#include "twinning/loading_code.h"

namespace texpole {

// The last answer of every question, kept across the passes of one dialogue so that a null
// answer can keep it.
struct DialogueAnswers {
  dialogue::DeformationAnswers deformation;
  dialogue::Remembered<std::int32_t> texture;
  dialogue::Remembered<double> scatterAngle;
  dialogue::Remembered<std::int32_t> eulerOutput;
  dialogue::Remembered<std::int32_t> poleFamily;
  dialogue::Remembered<std::int32_t> grainCount;
  dialogue::Remembered<std::int32_t> variantCount;
  dialogue::FractionAnswers fractions;
  dialogue::Remembered<std::string> confirmation;
};

// Where the grains come from: drawn from a texture component, or listed (`--grains FILE`: the
// list gives the orientations and their number, so the texture menu, the scatter angle and the
// grain count are not asked, and settings leaves them as they were).
enum class GrainSource { Texture, List };

// The answers of one pass of the dialogue, given by name on the command line (--loading,
// --tensor, --texture, ...); the defaults are those --help lists.
struct NamedAnswers {
  // The deformation menu's answer; a tensor in the frame of the mode.
  dialogue::NamedLoading loading;
  std::int32_t texture = grains::kRandomTexture;
  double scatterAngle = 10.0;
  std::int32_t eulerOutput = 1;  // 2: the 45 section
  std::int32_t poleFamily = 111;
  std::int32_t grainCount = 1000;
  std::vector<double> fractions = {0.1, 0.1, 0.1};  // the variant count is their number
};

// The answer file of one pass that ends in "Y", with a note on each line; the texture, the
// scatter angle and the grain count are left out for a list.
std::string answer_file(const NamedAnswers& named, GrainSource source);

// Returns false when the user quits (0 at the deformation-type menu), true after the final
// "Y" with every field of settings that the source asks for filled by the last pass.
bool run_dialogue(runtime::Console& console, RunSettings& settings,
                  GrainSource source = GrainSource::Texture);

}  // namespace texpole
