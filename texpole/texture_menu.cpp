// The texture menu: the textures of a single orientation take their pair (d, n), the crystal
// direction along sample axis 1 and the crystal plane normal along sample axis 3, from the
// table of components.
#include "texpole/texture_menu.h"

#include "texpole/texture_component.h"

namespace texpole {

bool apply_texture_choice(std::int32_t choice, SharedSettings& settings) {
  if (choice < kRandomTexture || choice > kRFibreTexture) return false;
  settings.textureChoice = choice;
  settings.textured = choice != kRandomTexture;
  switch (choice) {
    case kRandomTexture:  // the first grain takes the cube orientation
    case kCubeTexture:
      set_component_orientation(TextureComponent::Cube, settings.idealDirection,
                                settings.idealNormal);
      break;
    case kGossTexture:
      set_component_orientation(TextureComponent::Goss, settings.idealDirection,
                                settings.idealNormal);
      break;
    case kCopperTexture:
      set_component_orientation(TextureComponent::Copper, settings.idealDirection,
                                settings.idealNormal);
      break;
    default:  // orientation chosen grain by grain
      break;
  }
  return true;
}

void run_texture_menu(runtime::Console& console, Remembered<std::int32_t>& last,
                      RunSettings& settings) {
  for (;;) {
    for (std::string_view line : kTextureMenuLines) console.say(line);
    console.say(kRandomTextureLine);
    // A null answer with nothing to keep counts as an invalid answer (-1).
    const std::int32_t choice = read_choice(console, last).value_or(-1);
    if (apply_texture_choice(choice, settings)) return;
    console.say(kWrongTextureMessage);
  }
}

}  // namespace texpole
