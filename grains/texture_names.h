// The names of the texture menu's entries, lower case and hyphenated: what the `# run: texture`
// line of ORIENTATIONS.TXT says and what the programs' --texture option takes, written here once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grains/texture_component.h"

namespace grains {

struct TextureName {
  std::int32_t choice;  // the menu's answer (SharedSettings::textureChoice)
  std::string_view name;
};

// In menu order, 0 to 11; the E orientation (11) is strainsweep's only.
inline constexpr std::array<TextureName, 12> kTextureNames = {{
    {kRandomTexture, "random"},
    {kCubeTexture, "cube"},
    {kGossTexture, "goss"},
    {kBrassTexture, "brass"},
    {kCopperTexture, "copper"},
    {kMultiTexture, "cube-goss-brass-copper"},
    {kAFibreTexture, "a-fibre"},
    {kHotRollingTexture, "hot-rolling"},
    {kColdRollingTexture, "cold-rolling"},
    {kTensileTestTexture, "tensile-test"},
    {kRFibreTexture, "r-fibre"},
    {kEOrientationTexture, "e-orientation"},
}};

// The name of a menu answer; "unknown" for a number that is none.
std::string_view texture_name(std::int32_t choice);

// The menu answer of a name, among the choices 0 to lastChoice; nothing for any other name.
std::optional<std::int32_t> texture_choice(std::string_view name,
                                           std::int32_t lastChoice = kEOrientationTexture);

// "random, cube, ... or r-fibre" up to lastChoice, for a message that lists the names allowed.
std::string texture_name_list(std::int32_t lastChoice = kEOrientationTexture);

}  // namespace grains
