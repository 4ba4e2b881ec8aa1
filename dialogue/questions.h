// The single questions of texpole's and strainsweep's dialogues, with the banner printed before
// the first: each prints its lines, reads its answer (a null answer keeps the question's last
// one) and returns what the run takes from it. The menus are in deformation_menu and
// texture_menu.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogue/remembered_answer.h"
#include "runtime/console.h"

namespace dialogue {

// The start-up banner, printed once per program start, before the first menu.
void show_banner(runtime::Console& console);

// texpole's Euler-space prompt: 1 full Euler space, 2 the 45 section; any other integer is
// taken too and means no Euler-angle line (the grain loop decides what each value means).
std::int32_t run_euler_space_prompt(runtime::Console& console, Remembered<std::int32_t>& last);

// texpole's pole-family prompt: 100, 110 or 111. Any other answer prints "  WARNING INPUT!!!!"
// and returns nothing: the dialogue then goes back to the scatter angle (textured) or the
// Euler-space prompt, and refuses the answer on the console.
std::optional<std::int32_t> run_pole_family_prompt(runtime::Console& console,
                                                   Remembered<std::int32_t>& last);

// texpole's scatter-angle prompt, asked for the textured choices only: the largest rotation of
// a grain away from the ideal orientation, in degrees, taken unchecked (the "less than 45" line
// is advice only), so negative and large angles reach the orientation step as given.
double run_scatter_angle_prompt(runtime::Console& console, Remembered<double>& last);

// The number of grains of the polycrystal (per row in strainsweep), taken unchecked: zero and
// negative counts go to the run as given.
std::int32_t run_grain_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last);

// How many of the ranked twin variants operate: asks until an answer 1..12 (any other prints
// "WRONG INPUT!!!", is refused on the console and asked again). A count n makes the n variants of
// the largest driving force operate.
std::int32_t run_variant_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last);

// The last answer of each slot's question of the volume-fraction entry.
using FractionAnswers = std::array<Remembered<double>, 12>;

// One fraction per operating variant: reads variantCount fractions (1..12) into the first slots,
// each on its own line, and their sum into totalFraction; a sum above 1 prints "WRONG INPUT",
// a negative fraction say_negative_fraction's lines, and either is refused on the console (at the
// last fraction read) and asks them all again. Zero is taken.
void run_volume_fraction_entry(runtime::Console& console, FractionAnswers& answers,
                               std::int32_t variantCount, std::array<double, 12>& volumeFractions,
                               double& totalFraction);

// The refusal of a negative volume fraction: "WRONG INPUT", then the reason.
void say_negative_fraction(runtime::Console& console);

// The final confirmation: asks until "Y" (returns true: the run starts) or "N" (returns false:
// the dialogue starts again from the deformation-type menu); any other answer prints
// "WRONG INPUT!!!" and is refused on the console. No summary of the answers is printed: the user
// confirms what was typed.
bool run_final_confirmation(runtime::Console& console, Remembered<std::string>& last);

}  // namespace dialogue
