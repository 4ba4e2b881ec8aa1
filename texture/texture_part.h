// The part of the texture as the pictures take it from their rows (maps::TexturePart): which
// rows can count, and the merging of each grain's rows for the texture before twinning.
#pragma once

#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "maps/texture_part.h"
#include "texture/orientations.h"

namespace texture {

// The part of the texture, one type for the readers and the pictures (maps/texture_part.h).
using maps::PartKind;
using maps::TexturePart;

struct WeightedOrientation {
  double weight = 0.0;
  kernel::BungeAngles angles;
};

using maps::texture_part_description;

// Whether a row can count for the part, decided before any arithmetic: a row of weight 0
// counts for nothing, except that for `before` a grain's own row (variant 0) starts its grain
// whatever its weight.
bool part_takes(const TexturePart& choice, const OrientationRow& row);

// The part's weighted values in file order, from the rows part_takes lets through, each with
// a value computed from its orientation: every row by its weight, or for `before` each grain
// once, with the value of its own row and the sum of its rows' weights. A grain's rows follow
// each other (its own row first), so a grain is handed on when the next grain starts, or at
// finish(): the rows may come block by block.
template <class Value>
class PartMerger {
 public:
  explicit PartMerger(TexturePart choice) : choice_(choice) {}

  // add(value, weight)
  template <class Add>
  void take(const OrientationRow& row, const Value& value, Add&& add) {
    if (choice_.part != PartKind::before) {
      add(value, row.weight);
      return;
    }
    if (row.variant == 0 || !pending_ || row.grain != grain_) {
      finish(add);
      if (row.variant != 0) return;  // a twin row without its grain: nothing to add it to
      pending_ = true;
      grain_ = row.grain;
      value_ = value;
      weight_ = row.weight;
    } else {
      weight_ += row.weight;
    }
  }

  template <class Add>
  void finish(Add&& add) {
    if (pending_ && weight_ > 0.0) add(value_, weight_);
    pending_ = false;
  }

  // Only the grain's own row needs its value computed for `before`.
  bool needs_value(const OrientationRow& row) const {
    return choice_.part != PartKind::before || row.variant == 0;
  }

 private:
  TexturePart choice_;
  bool pending_ = false;
  int grain_ = 0;
  Value value_{};
  double weight_ = 0.0;
};

}  // namespace texture
