// The road of strainsweep's dialogue. Of an earlier pass only the open strain file remains in
// effect: "N" at the final confirmation asks every question again.
#include "strainsweep/dialogue.h"

#include "strainsweep/texture_menu.h"
#include "texpole/banner.h"
#include "texpole/final_confirmation.h"
#include "texpole/grain_count_prompt.h"
#include "texpole/variant_count_prompt.h"

namespace strainsweep {

bool run_dialogue(runtime::Console& console, RunSettings& settings, runtime::Channel& strainFile,
                  int dirFd) {
  texpole::show_banner(console);
  DialogueAnswers answers;
  for (;;) {
    if (!texpole::run_deformation_menu(console, answers.deformation, settings.loadingCode,
                                       settings.stressTensor)) {
      return false;
    }
    run_texture_menu(console, answers.texture, settings, strainFile, dirFd);
    if (settings.textured) {
      run_sweep_range_prompt(console, answers.sweepRange, settings.maxRotationAngle,
                             settings.angleInterval, settings.stepCount);
    } else {
      // The random texture is asked no range; its grains do not depend on the angle, so it
      // gets a single row at angle 0 on every pass.
      settings.angleInterval = 0.0;
      settings.stepCount = 1;
    }
    texpole::run_grain_count_prompt(console, answers.grainCount, settings.grainCount);
    texpole::run_variant_count_prompt(console, answers.variantCount, settings.variantCount);
    if (!run_equal_fractions_question(console, answers.equalFractions, settings.variantCount,
                                      settings.volumeFractions, settings.totalFraction)) {
      texpole::run_volume_fraction_entry(console, answers.fractions, settings.variantCount,
                                         settings.volumeFractions, settings.totalFraction);
    }
    if (texpole::run_final_confirmation(console, answers.confirmation)) return true;
  }
}

}  // namespace strainsweep
