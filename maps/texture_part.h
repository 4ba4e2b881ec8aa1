// Which orientations of ORIENTATIONS.TXT a reading takes: every row by its volume fraction (the
// texture after twinning), the grains' rows, the twins' rows, one variant's rows, or each grain
// whole at its own row with the sum of its rows' weights (the texture before twinning).
#pragma once

#include <string>

namespace maps {

struct TexturePart {
  enum class Kind { after, grains, twins, variant, before };
  Kind kind = Kind::after;
  int variant = 0;  // 1..12 for Kind::variant

  bool is_every_row() const { return kind == Kind::after; }
};

// "the grains (variant 0)", "variant 3", ...: the part as messages name it.
std::string texture_part_text(const TexturePart& part);

}  // namespace maps
