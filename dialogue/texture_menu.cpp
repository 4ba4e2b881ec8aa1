// The texture menu: the textures of a single orientation take their pair (d, n), the crystal
// direction along sample axis 1 and the crystal plane normal along sample axis 3, from the
// table of components.
#include "dialogue/texture_menu.h"

#include "grains/texture_component.h"

namespace dialogue {

bool apply_texture_choice(std::int32_t choice, grains::SharedSettings& settings) {
  if (choice < grains::kRandomTexture || choice > grains::kRFibreTexture) return false;
  settings.textureChoice = choice;
  settings.textured = choice != grains::kRandomTexture;
  switch (choice) {
    case grains::kRandomTexture:  // the first grain takes the cube orientation
    case grains::kCubeTexture:
      grains::set_component_orientation(grains::TextureComponent::Cube, settings.idealDirection,
                                        settings.idealNormal);
      break;
    case grains::kGossTexture:
      grains::set_component_orientation(grains::TextureComponent::Goss, settings.idealDirection,
                                        settings.idealNormal);
      break;
    case grains::kCopperTexture:
      grains::set_component_orientation(grains::TextureComponent::Copper, settings.idealDirection,
                                        settings.idealNormal);
      break;
    default:  // orientation chosen grain by grain
      break;
  }
  return true;
}

void run_texture_menu(runtime::Console& console, Remembered<std::int32_t>& last,
                      grains::SharedSettings& settings) {
  for (;;) {
    for (std::string_view line : kTextureMenuLines) console.say(line);
    console.say(kRandomTextureLine);
    // A null answer with nothing to keep counts as an invalid answer (-1).
    const std::int32_t choice = read_choice(console, last).value_or(-1);
    if (apply_texture_choice(choice, settings)) return;
    console.say(kWrongTextureMessage);
  }
}

}  // namespace dialogue
