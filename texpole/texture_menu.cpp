// Ideal orientations as (d, n): the crystal direction along sample axis 1 and the crystal plane
// normal along sample axis 3, given with integer components and normalised here.
#include "texpole/texture_menu.h"

#include "kernel/algebra.h"

namespace texpole {

bool apply_texture_choice(std::int32_t choice, bool& textured, kernel::Vec3& idealDirection,
                          kernel::Vec3& idealNormal) {
  if (choice < 0 || choice > 10) return false;
  textured = choice != 0;
  switch (choice) {
    case 0:  // random: the first grain takes the cube orientation
    case 1:  // Cube {001}<100>
      idealDirection = kernel::Vec3{{1.0, 0.0, 0.0}};
      idealNormal = kernel::Vec3{{0.0, 0.0, 1.0}};
      break;
    case 2:  // Goss {110}<001>
      idealDirection = kernel::Vec3{{0.0, 0.0, 1.0}};
      idealNormal = kernel::Vec3{{1.0, 1.0, 0.0}};
      break;
    case 4:  // Copper {112}<11-1>
      idealDirection = kernel::Vec3{{1.0, 1.0, -1.0}};
      idealNormal = kernel::Vec3{{1.0, 1.0, 2.0}};
      break;
    default:  // orientation chosen grain by grain
      return true;
  }
  kernel::norm(idealDirection);
  kernel::norm(idealNormal);
  return true;
}

void run_texture_menu(runtime::Console& console, Remembered<std::int32_t>& last,
                      RunSettings& settings) {
  for (;;) {
    for (std::string_view line : kTextureMenuLines) console.say(line);
    console.say(kRandomTextureLine);
    // A null answer with nothing to keep counts as an invalid answer (-1).
    const std::int32_t choice = read_choice(console, last).value_or(-1);
    if (apply_texture_choice(choice, settings.textured, settings.idealDirection,
                             settings.idealNormal)) {
      settings.textureChoice = choice;
      return;
    }
    console.say(kWrongTextureMessage);
  }
}

}  // namespace texpole
