// The road of texpole's dialogue. The banner is printed once per program start; "N" at the
// final confirmation starts again from the deformation-type menu and asks everything again.
#include "texpole/dialogue.h"

#include "dialogue/questions.h"
#include "dialogue/texture_menu.h"

namespace texpole {

bool run_dialogue(runtime::Console& console, RunSettings& settings, GrainSource source) {
  const bool drawn = source == GrainSource::Texture;
  dialogue::show_banner(console);
  DialogueAnswers answers;
  for (;;) {
    if (!dialogue::run_deformation_menu(console, answers.deformation, settings.loadingCode,
                                        settings.stressTensor)) {
      return false;
    }
    if (drawn) dialogue::run_texture_menu(console, answers.texture, settings);
    // An invalid pole family goes back to the scatter angle (textured) or the Euler space.
    std::optional<std::int32_t> poleFamily;
    do {
      if (drawn && settings.textured) {
        settings.maxRotationAngle =
            dialogue::run_scatter_angle_prompt(console, answers.scatterAngle);
      }
      settings.eulerOutput = dialogue::run_euler_space_prompt(console, answers.eulerOutput);
      poleFamily = dialogue::run_pole_family_prompt(console, answers.poleFamily);
    } while (!poleFamily);
    settings.poleFamily = *poleFamily;
    if (drawn) settings.grainCount = dialogue::run_grain_count_prompt(console, answers.grainCount);
    settings.variantCount = dialogue::run_variant_count_prompt(console, answers.variantCount);
    dialogue::run_volume_fraction_entry(console, answers.fractions, settings.variantCount,
                                        settings.volumeFractions, settings.totalFraction);
    if (dialogue::run_final_confirmation(console, answers.confirmation)) return true;
  }
}

}  // namespace texpole
