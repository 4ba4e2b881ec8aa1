// The road of texpole's dialogue. The banner is printed once per program start; "N" at the
// final confirmation starts again from the deformation-type menu and asks everything again.
#include "texpole/dialogue.h"

#include "texpole/banner.h"
#include "texpole/euler_space_prompt.h"
#include "texpole/final_confirmation.h"
#include "texpole/grain_count_prompt.h"
#include "texpole/pole_family_prompt.h"
#include "texpole/scatter_angle_prompt.h"
#include "texpole/texture_menu.h"
#include "texpole/variant_count_prompt.h"

namespace texpole {

bool run_dialogue(runtime::Console& console, RunSettings& settings, GrainSource source) {
  const bool drawn = source == GrainSource::Texture;
  show_banner(console);
  DialogueAnswers answers;
  for (;;) {
    if (!run_deformation_menu(console, answers.deformation, settings.loadingCode,
                              settings.stressTensor)) {
      return false;
    }
    if (drawn) run_texture_menu(console, answers.texture, settings);
    // An invalid pole family goes back to the scatter angle (textured) or the Euler space.
    do {
      if (drawn && settings.textured) {
        run_scatter_angle_prompt(console, answers.scatterAngle, settings.maxRotationAngle);
      }
      run_euler_space_prompt(console, answers.eulerOutput, settings.eulerOutput);
    } while (!run_pole_family_prompt(console, answers.poleFamily, settings.poleFamily));
    if (drawn) run_grain_count_prompt(console, answers.grainCount, settings.grainCount);
    run_variant_count_prompt(console, answers.variantCount, settings.variantCount);
    run_volume_fraction_entry(console, answers.fractions, settings.variantCount,
                              settings.volumeFractions, settings.totalFraction);
    if (run_final_confirmation(console, answers.confirmation)) return true;
  }
}

}  // namespace texpole
