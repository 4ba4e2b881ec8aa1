// twinplot compare A B: two textures, each a texpole run (its folder or its ORIENTATIONS.TXT)
// with a part, a map (every grain point, once) or an orientation list, read by the readers of
// texpole --grains, and compared (texture_comparison.h).
#pragma once

#include <optional>
#include <string>

#include "maps/texture_part.h"
#include "twinplot/drawn.h"

namespace twinplot {

struct CompareOptions {
  std::string a, b;
  maps::TexturePart partA, partB;  // after by default; another only for a run
  int threads = 0;                 // 0: the default
};

// "after", "matrix", "twins", "variant:N" (N 1..12) or "before"; nullopt for anything else.
std::optional<maps::TexturePart> parse_texture_part(const std::string& text);

Drawn draw_compare_command(const CompareOptions& options);

}  // namespace twinplot
