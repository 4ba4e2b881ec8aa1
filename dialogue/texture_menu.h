// The texture menu of texpole and strainsweep: the initial texture of the polycrystal, and the
// ideal orientation (d, n) of the textures that have a single one. strainsweep's menu offers the
// E orientation besides.
#pragma once

#include <cstdint>

#include "dialogue/remembered_answer.h"
#include "grains/shared_settings.h"
#include "runtime/console.h"

namespace dialogue {

// The choices a menu offers: 0..10, or 0..11 with the E orientation (strainsweep's).
enum class TextureChoices { Common, WithEOrientation };

// For a choice the menu offers: sets textureChoice, textured (false only for the random texture)
// and, for the textures of a single orientation (random, Cube, Goss, Copper, E), idealDirection
// and idealNormal to its pair; the other choices leave d and n to the orientation step. Returns
// false, changing nothing, for any other choice.
bool apply_texture_choice(std::int32_t choice, grains::SharedSettings& settings,
                          TextureChoices choices = TextureChoices::Common);

// Asks until a choice the menu offers ("  WRONG INPUTE!!!!" after any other, refused on the
// console) and applies it.
void run_texture_menu(runtime::Console& console, Remembered<std::int32_t>& last,
                      grains::SharedSettings& settings,
                      TextureChoices choices = TextureChoices::Common);

}  // namespace dialogue
