// Choices 0 to 10 are texpole's, with their vectors; 11, the E orientation, has n = (1 -1 1)
// and d = [1 1 0] although its menu line reads (111)[110]. Every choice has a strain file of
// its own, so no table ever goes to a default file.
#include "strainsweep/texture_menu.h"

#include <array>

#include "runtime/result_files.h"
#include "texpole/texture_component.h"
#include "texpole/texture_menu.h"

namespace strainsweep {
namespace {

static_assert(runtime::kStrainFileNames.size() == texpole::kEOrientationTexture + 1,
              "a strain file for every choice");

// Sets the texture's choice, flag and vectors; false for a choice outside 0..11.
bool apply_choice(std::int32_t choice, RunSettings& settings) {
  if (choice != texpole::kEOrientationTexture)
    return texpole::apply_texture_choice(choice, settings);
  settings.textureChoice = choice;
  settings.textured = true;
  texpole::set_component_orientation(texpole::TextureComponent::EOrientation,
                                     settings.idealDirection, settings.idealNormal);
  return true;
}

}  // namespace

std::string_view strain_file_name(std::int32_t choice) {
  return runtime::kStrainFileNames.at(static_cast<std::size_t>(choice));
}

void run_texture_menu(runtime::Console& console, texpole::Remembered<std::int32_t>& last,
                      RunSettings& settings, runtime::Channel& strainFile, int dirFd) {
  for (;;) {
    for (std::string_view line : texpole::kTextureMenuLines) console.say(line);
    console.say("    11: E-ORIENTATION: (111)[110]");
    console.say(texpole::kRandomTextureLine);
    // A null answer with nothing to keep counts as an invalid answer (-1).
    const std::int32_t choice = texpole::read_choice(console, last).value_or(-1);
    if (apply_choice(choice, settings)) {
      strainFile.open_new(strain_file_name(choice), dirFd);
      return;
    }
    console.say(texpole::kWrongTextureMessage);
  }
}

}  // namespace strainsweep
