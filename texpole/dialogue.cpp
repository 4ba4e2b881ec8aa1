// The road of texpole's dialogue. The banner is printed once per program start; "N" at the
// final confirmation starts again from the deformation-type menu and asks everything again.
#include "texpole/dialogue.h"

#include <utility>

#include "dialogue/named_answers.h"
#include "dialogue/questions.h"
#include "dialogue/texture_menu.h"
#include "grains/texture_names.h"
#include "runtime/answer_file.h"

namespace texpole {

// Fills settings question by question and returns true once they are confirmed, or false when the
// deformation menu ends the dialogue; settings may then be partly filled. For a listed texture the
// questions on texture, scatter and grain count are left out.
bool run_dialogue(runtime::Console& console, RunSettings& settings, GrainSource source) {
  const bool drawn = source == GrainSource::Texture;
  dialogue::show_banner(console);
  // Stands outside the loop, so what the questions keep here lasts through a restart.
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
      // The source is tested first because a listed texture skips the menu, and settings.textured
      // then says nothing about this run.
      if (drawn && settings.textured) {
        settings.maxRotationAngle =
            dialogue::run_scatter_angle_prompt(console, answers.scatterAngle);
      }
      settings.eulerOutput = dialogue::run_euler_space_prompt(console, answers.eulerOutput);
      poleFamily = dialogue::run_pole_family_prompt(console, answers.poleFamily);
      // An empty result means the answer was not a pole family. The loop then asks again from its
      // top, which is the scatter angle or the Euler space question, and the message names the one
      // that comes next.
      if (!poleFamily) {
        console.refuse("is not one of 100, 110 and 111",
                       drawn && settings.textured
                           ? "the dialogue goes back to the maximum rotation angle"
                           : "the dialogue goes back to the full Euler space question");
      }
    } while (!poleFamily);
    settings.poleFamily = *poleFamily;
    if (drawn) settings.grainCount = dialogue::run_grain_count_prompt(console, answers.grainCount);
    // Asked before the fractions, because it sets how many of them are read.
    settings.variantCount = dialogue::run_variant_count_prompt(console, answers.variantCount);
    dialogue::run_volume_fraction_entry(console, answers.fractions, settings.variantCount,
                                        settings.volumeFractions, settings.totalFraction);
    if (dialogue::run_final_confirmation(console, answers.confirmation)) return true;
  }
}

// Writes the answers in the order in which run_dialogue asks for them, and leaves out the same
// questions for a listed texture. A question added or moved there must be added or moved here, or
// the later answers go to the wrong questions.
std::string answer_file(const NamedAnswers& named, GrainSource source) {
  using runtime::real_answer;
  const bool drawn = source == GrainSource::Texture;
  std::vector<runtime::AnswerLine> lines = dialogue::loading_answer_lines(named.loading);
  if (drawn) {
    lines.push_back({std::to_string(named.texture),
                     "texture: " + std::string(grains::texture_name(named.texture))});
    // The random texture gets no scatter question, so a line for it would be taken as the answer
    // on the Euler space.
    if (named.texture != grains::kRandomTexture) {
      lines.push_back(
          {real_answer(named.scatterAngle), "maximum rotation angle (scatter), degrees"});
    }
  }
  lines.push_back({std::to_string(named.eulerOutput),
                   named.eulerOutput == 2 ? "the phi2 = 45 section" : "full Euler space"});
  lines.push_back(
      {std::to_string(named.poleFamily), "pole figure {" + std::to_string(named.poleFamily) + "}"});
  if (drawn) lines.push_back({std::to_string(named.grainCount), "number of grains"});
  // The count is taken from the list itself, so it agrees with the lines that follow: fractions
  // 0.1, 0.1, 0.1 give 3 and then the three fractions.
  lines.push_back({std::to_string(named.fractions.size()), "twin variants operating"});
  const std::vector<runtime::AnswerLine> fractions =
      dialogue::fraction_answer_lines(named.fractions);
  lines.insert(lines.end(), fractions.begin(), fractions.end());
  return dialogue::confirmed_answer_file(std::move(lines));
}

}  // namespace texpole
