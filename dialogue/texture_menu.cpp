// The texture menu: the textures of a single orientation take their pair (d, n), the crystal
// direction along sample axis 1 and the crystal plane normal along sample axis 3, from the
// table of components. The E orientation has n = (1 -1 1) and d = [1 1 0] although its menu
// line reads (111)[110].
#include "dialogue/texture_menu.h"

#include <array>
#include <string_view>

#include "grains/texture_component.h"

namespace dialogue {
namespace {

// The menu's title and the entries 1 to 10, printed before the E orientation's entry and the
// random texture's.
constexpr std::array<std::string_view, 11> kCommonLines = {"  SLECT MATRIX TYPE:",
                                                           "    1 : CUBE",
                                                           "    2 : GOSS",
                                                           "    3 : BRASS",
                                                           "    4 : COPPER",
                                                           "    5 : MULTI: Cube-Goss-Brass-Copper",
                                                           "    6 : VORN. a-FIBER: <110>//ND",
                                                           "    7 : VORN. HOT ROLLING",
                                                           "    8 : VORN. COLD ROLLING",
                                                           "    9 : VORN. TENSILE TEST",
                                                           "    10: VORN: r-FIBRE"};

// The textures of a single orientation and their components; the random texture's first grain
// takes the cube orientation. The other choices leave d and n to the orientation step.
struct SingleOrientation {
  std::int32_t choice;
  grains::TextureComponent component;
};
constexpr std::array<SingleOrientation, 5> kSingleOrientations = {{
    {grains::kRandomTexture, grains::TextureComponent::Cube},
    {grains::kCubeTexture, grains::TextureComponent::Cube},
    {grains::kGossTexture, grains::TextureComponent::Goss},
    {grains::kCopperTexture, grains::TextureComponent::Copper},
    {grains::kEOrientationTexture, grains::TextureComponent::EOrientation},
}};

}  // namespace

bool apply_texture_choice(std::int32_t choice, grains::SharedSettings& settings,
                          TextureChoices choices) {
  const std::int32_t last = choices == TextureChoices::WithEOrientation
                                ? grains::kEOrientationTexture
                                : grains::kRFibreTexture;
  if (choice < grains::kRandomTexture || choice > last) return false;
  settings.textureChoice = choice;
  settings.textured = choice != grains::kRandomTexture;
  for (const SingleOrientation& single : kSingleOrientations) {
    if (single.choice == choice) {
      grains::set_component_orientation(single.component, settings.idealDirection,
                                        settings.idealNormal);
    }
  }
  return true;
}

void run_texture_menu(runtime::Console& console, Remembered<std::int32_t>& last,
                      grains::SharedSettings& settings, TextureChoices choices) {
  for (;;) {
    for (std::string_view line : kCommonLines) console.say(line);
    if (choices == TextureChoices::WithEOrientation) {
      console.say("    11: E-ORIENTATION: (111)[110]");
    }
    console.say("    0 : RANDOM");
    // A null answer with nothing to keep counts as an invalid answer (-1).
    const std::int32_t choice = read_choice(console, last, "texture").value_or(-1);
    if (apply_texture_choice(choice, settings, choices)) return;
    console.refuse(choices == TextureChoices::WithEOrientation ? "is not one of 0 to 11"
                                                               : "is not one of 0 to 10");
    console.say("  WRONG INPUTE!!!!");
  }
}

}  // namespace dialogue
