// Which orientations of ORIENTATIONS.TXT a texture picture (odf, ipf, components) takes, each
// with its weight: every row by its volume fraction (after twinning), the grains' rows, the
// twins' rows, one variant's rows (all by their weight), or each grain at its own orientation
// with the sum of its rows' weights (the texture before twinning).
#pragma once

#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "twinplot/orientations.h"

namespace twinplot {

enum class TexturePart { after, matrix, twins, variant, before };

struct TexturePartChoice {
  TexturePart part = TexturePart::after;
  int variant = 0;  // 1..12 for TexturePart::variant
};

struct WeightedOrientation {
  double weight = 0.0;
  kernel::BungeAngles angles;
};

// "after twinning: every orientation by its volume fraction", ...
std::string texture_part_description(const TexturePartChoice& choice);

// Takes the rows in file order and gives the weighted orientations of the part, those of
// weight 0 left out. A grain's rows follow each other (its variant-0 row first), so `before`
// gives a grain when its next grain starts, or at finish(): rows may arrive chunk by chunk.
class PartCollector {
 public:
  explicit PartCollector(TexturePartChoice choice) : choice_(choice) {}
  void take(const OrientationRow& row, std::vector<WeightedOrientation>& out);
  void finish(std::vector<WeightedOrientation>& out);

 private:
  TexturePartChoice choice_;
  bool pending_ = false;
  int pendingGrain_ = 0;
  WeightedOrientation grain_;
};

// Every weighted orientation of the part, in file order.
std::vector<WeightedOrientation> part_orientations(const Orientations& orientations,
                                                   TexturePartChoice choice);

}  // namespace twinplot
