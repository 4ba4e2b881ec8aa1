// texpole's console dialogue: the banner, then the pieces in order, with their loops back,
// until the user quits or confirms the answers.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/console.h"
#include "texpole/deformation_menu.h"
#include "texpole/remembered_answer.h"
#include "texpole/run_settings.h"
#include "texpole/volume_fraction_entry.h"

namespace texpole {

// The last answer of every question, kept across the passes of one dialogue so that a null
// answer can keep it.
struct DialogueAnswers {
  DeformationAnswers deformation;
  Remembered<std::int32_t> texture;
  Remembered<double> scatterAngle;
  Remembered<std::int32_t> eulerOutput;
  Remembered<std::int32_t> poleFamily;
  Remembered<std::int32_t> grainCount;
  Remembered<std::int32_t> variantCount;
  FractionAnswers fractions;
  Remembered<std::string> confirmation;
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
