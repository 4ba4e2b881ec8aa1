// Which part of the texture of ORIENTATIONS.TXT a picture takes, each orientation with its
// weight: every row by its volume fraction (after twinning), the grains' rows, the twins' rows,
// one variant's rows (all by their weight, or each once when unweighted), or each grain at its
// own orientation with the sum of its rows' weights (the texture before twinning).
// Historical names: RowChoice (density, section45), TexturePartChoice (odf, components, ipf) and
// twinplot's PartChoice of the command line, three types for this one.
#pragma once

#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "texture/orientations.h"

namespace texture {

// Historical names: the enum TexturePart (odf, components, ipf; `after` was its first value) and
// RowChoice::Part (density, section45; `weighted` for `after`).
enum class PartKind { after, matrix, twins, variant, before };

struct TexturePart {
  PartKind part = PartKind::after;
  int variant = 0;          // 1..12 for PartKind::variant
  bool unweighted = false;  // density, section45: every orientation of the part counts once

  // density and section45 (which do not take `before`): the weight the row counts with, 0 for a
  // row outside the part, else its volume fraction, or 1 when unweighted. The twins and the
  // default (after) take rows of volume only; the matrix and a variant every row of theirs when
  // unweighted.
  double weight_of(const OrientationRow& row) const;
  // density and section45: "after twinning: grains and operating twins weighted by volume",
  // "the grains (matrix) only, weighted by volume", ...
  std::string description() const;
};

struct WeightedOrientation {
  double weight = 0.0;
  kernel::BungeAngles angles;
};

// odf, components and ipf: "after twinning: grains and twins by volume fraction", ...
std::string texture_part_description(const TexturePart& choice);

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
