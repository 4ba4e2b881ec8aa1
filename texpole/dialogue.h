// texpole's console dialogue: the banner, then the pieces in order, with their loops back,
// until the user quits or confirms the answers.
#pragma once

#include <cstdint>
#include <string>

#include "dialogue/deformation_menu.h"
#include "dialogue/questions.h"
#include "dialogue/remembered_answer.h"
#include "runtime/console.h"
#include "texpole/run_settings.h"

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

// Returns false when the user quits (0 at the deformation-type menu), true after the final
// "Y" with every field of settings that the source asks for filled by the last pass.
bool run_dialogue(runtime::Console& console, RunSettings& settings,
                  GrainSource source = GrainSource::Texture);

}  // namespace texpole
