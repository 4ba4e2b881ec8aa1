// texpole's texture menu: the initial texture of the polycrystal, and the ideal orientation
// (d, n) of the textures that have a single one. strainsweep builds its own menu from these.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "dialogue/remembered_answer.h"
#include "grains/shared_settings.h"
#include "runtime/console.h"

namespace dialogue {

// The menu's title and the entries 1 to 10, printed before the random texture's entry.
inline constexpr std::array<std::string_view, 11> kTextureMenuLines = {
    "  SLECT MATRIX TYPE:",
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
inline constexpr std::string_view kRandomTextureLine = "    0 : RANDOM";
inline constexpr std::string_view kWrongTextureMessage = "  WRONG INPUTE!!!!";

// For a choice 0..10: sets textureChoice, textured (false only for the random texture) and, for
// the textures of a single orientation (random, Cube, Goss, Copper), idealDirection and
// idealNormal to its pair; the other choices leave d and n to the orientation step. Returns
// false, changing nothing, for any other choice.
bool apply_texture_choice(std::int32_t choice, grains::SharedSettings& settings);

// Asks until a choice 0..10 and applies it.
void run_texture_menu(runtime::Console& console, Remembered<std::int32_t>& last,
                      grains::SharedSettings& settings);

}  // namespace dialogue
