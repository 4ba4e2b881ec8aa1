// The road of strainsweep's dialogue. Of an earlier pass only the open strain file remains in
// effect: "N" at the final confirmation asks every question again.
#include "strainsweep/dialogue.h"

#include <utility>

#include "dialogue/named_answers.h"
#include "dialogue/questions.h"
#include "dialogue/texture_menu.h"
#include "grains/texture_names.h"
#include "runtime/answer_file.h"
#include "strainsweep/strain_file.h"

namespace strainsweep {

bool run_dialogue(runtime::Console& console, RunSettings& settings, runtime::Channel& strainFile,
                  int dirFd) {
  dialogue::show_banner(console);
  DialogueAnswers answers;
  for (;;) {
    if (!dialogue::run_deformation_menu(console, answers.deformation, settings.loadingCode,
                                        settings.stressTensor)) {
      return false;
    }
    dialogue::run_texture_menu(console, answers.texture, settings,
                               dialogue::TextureChoices::WithEOrientation);
    // Created the moment the texture is chosen, before any further question. The name already
    // open on strainFile keeps that file; another name closes it (it stays on disk as written)
    // first. An existing file of the name ends the program with the runtime's fatal error.
    strainFile.open_new(strain_file_name(settings.textureChoice), dirFd);
    if (settings.textured) {
      run_sweep_range_prompt(console, answers.sweepRange, settings.maxRotationAngle,
                             settings.angleInterval, settings.stepCount);
    } else {
      // The random texture is asked no range; its grains do not depend on the angle, so it
      // gets a single row at angle 0 on every pass.
      settings.angleInterval = 0.0;
      settings.stepCount = 1;
    }
    settings.grainCount = dialogue::run_grain_count_prompt(console, answers.grainCount);
    settings.variantCount = dialogue::run_variant_count_prompt(console, answers.variantCount);
    if (!run_equal_fractions_question(console, answers.equalFractions, settings.variantCount,
                                      settings.volumeFractions, settings.totalFraction)) {
      dialogue::run_volume_fraction_entry(console, answers.fractions, settings.variantCount,
                                          settings.volumeFractions, settings.totalFraction);
    }
    if (dialogue::run_final_confirmation(console, answers.confirmation)) return true;
  }
}

std::string answer_file(const NamedAnswers& named) {
  using runtime::real_answer;
  std::vector<runtime::AnswerLine> lines = dialogue::loading_answer_lines(named.loading);
  lines.push_back({std::to_string(named.texture),
                   "texture: " + std::string(grains::texture_name(named.texture)) + " (file " +
                       std::string(strain_file_name(named.texture)) + ")"});
  if (named.texture != grains::kRandomTexture) {
    lines.push_back({real_answer(named.maxRotationAngle), "maximum rotation angle, degrees"});
    lines.push_back({real_answer(named.angleInterval), "angle interval, degrees"});
  }
  lines.push_back({std::to_string(named.grainCount), "number of grains"});
  if (named.fractions.empty()) {
    lines.push_back({std::to_string(named.variantCount), "twin variants operating"});
    lines.push_back({"Y", "the variants are equal in volume fraction"});
    lines.push_back({real_answer(named.equalTotal), "total volume fraction"});
  } else {
    lines.push_back({std::to_string(named.fractions.size()), "twin variants operating"});
    lines.push_back({"N", "the variants are not equal in volume fraction"});
    const std::vector<runtime::AnswerLine> fractions =
        dialogue::fraction_answer_lines(named.fractions);
    lines.insert(lines.end(), fractions.begin(), fractions.end());
  }
  return dialogue::confirmed_answer_file(std::move(lines));
}

}  // namespace strainsweep
