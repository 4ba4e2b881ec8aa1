// Choices 0 to 10 are texpole's, with their vectors; 11, the E orientation, has n = (1 -1 1)
// and d = [1 1 0] although its menu line reads (111)[110]. Every choice has a strain file of
// its own, so no table ever goes to a default file.
#include "strainsweep/texture_menu.h"

#include <array>

#include "dialogue/texture_menu.h"
#include "grains/texture_component.h"

namespace strainsweep {
namespace {

constexpr std::array<std::string_view, grains::kEOrientationTexture + 1> kStrainFileNames = {
    "STRAIN-RANDOM.TXT",        // 0
    "STRAIN-CUBE.TXT",          // 1
    "STRAIN-GOSS.TXT",          // 2
    "STRAIN-BRASS.TXT",         // 3
    "STRAIN-COPPER.TXT",        // 4
    "STRAIN-MULTI.TXT",         // 5
    "a-FIBRE.TXT",              // 6
    "STRAIN-HOT-ROLLING.TXT",   // 7
    "STRAIN-COLD-ROLLING.TXT",  // 8
    "STRAIN-TENSILE-TEST.TXT",  // 9
    "r-FIBRE.TXT",              // 10
    "STRAIN-E.TXT"};            // 11

// Sets the texture's choice, flag and vectors; false for a choice outside 0..11.
bool apply_choice(std::int32_t choice, RunSettings& settings) {
  if (choice != grains::kEOrientationTexture)
    return dialogue::apply_texture_choice(choice, settings);
  settings.textureChoice = choice;
  settings.textured = true;
  grains::set_component_orientation(grains::TextureComponent::EOrientation, settings.idealDirection,
                                    settings.idealNormal);
  return true;
}

}  // namespace

std::string_view strain_file_name(std::int32_t choice) {
  return kStrainFileNames.at(choice);
}

void run_texture_menu(runtime::Console& console, dialogue::Remembered<std::int32_t>& last,
                      RunSettings& settings, runtime::Channel& strainFile, int dirFd) {
  for (;;) {
    for (std::string_view line : dialogue::kTextureMenuLines) console.say(line);
    console.say("    11: E-ORIENTATION: (111)[110]");
    console.say(dialogue::kRandomTextureLine);
    // A null answer with nothing to keep counts as an invalid answer (-1).
    const std::int32_t choice = dialogue::read_choice(console, last).value_or(-1);
    if (apply_choice(choice, settings)) {
      strainFile.open_new(strain_file_name(choice), dirFd);
      return;
    }
    console.say(dialogue::kWrongTextureMessage);
  }
}

}  // namespace strainsweep
