// The parts of ORIENTATIONS.TXT for the texture pictures.
#include "twinplot/texture_part.h"

namespace twinplot {

// Only the variant case reads choice.variant; the number is printed as given, with no range check.
std::string texture_part_description(const TexturePartChoice& choice) {
  switch (choice.part) {
    case TexturePart::after:
      return "after twinning: grains and twins by volume fraction";
    case TexturePart::matrix:
      return "the grains (matrix) by volume fraction";
    case TexturePart::twins:
      return "the twins by volume fraction";
    case TexturePart::variant:
      return "twin variant " + std::to_string(choice.variant) + " by volume fraction";
    case TexturePart::before:
      return "before twinning: each grain whole";
  }
  // Every enumerator returns above, so only a value outside the enum gets here and yields an empty
  // text.
  return {};
}

// All parts but `before` append a row at once or drop it; `before` holds one grain back until its
// weight is summed.
void PartCollector::take(const OrientationRow& row, std::vector<WeightedOrientation>& out) {
  switch (choice_.part) {
    case TexturePart::after:
      if (row.weight > 0.0) out.push_back({row.weight, row.angles});
      return;
    case TexturePart::matrix:
      if (row.variant == 0 && row.weight > 0.0) out.push_back({row.weight, row.angles});
      return;
    case TexturePart::twins:
      if (row.variant != 0 && row.weight > 0.0) out.push_back({row.weight, row.angles});
      return;
    case TexturePart::variant:
      if (row.variant == choice_.variant && row.weight > 0.0) {
        out.push_back({row.weight, row.angles});
      }
      return;
    case TexturePart::before:
      // Rows (grain 5, variant 0, 0.7), (5, 3, 0.2), (6, 0, 1.0): the third emits grain 5 with
      // weight 0.9 at its first row's angles.
      if (row.variant == 0 || !pending_ || row.grain != pendingGrain_) {
        finish(out);
        if (row.variant != 0) return;  // a twin row without its grain: nothing to add it to
        pending_ = true;
        pendingGrain_ = row.grain;
        // Held even at weight 0, since the grain's twin rows may still add to it.
        grain_ = {row.weight, row.angles};
      } else {
        grain_.weight += row.weight;
      }
      return;
  }
}

void PartCollector::finish(std::vector<WeightedOrientation>& out) {
  if (pending_ && grain_.weight > 0.0) out.push_back(grain_);
  // Clearing the flag keeps a second call from giving the same grain twice.
  pending_ = false;
}

std::vector<WeightedOrientation> part_orientations(const Orientations& orientations,
                                                   TexturePartChoice choice) {
  std::vector<WeightedOrientation> out;
  PartCollector collector(choice);
  for (const OrientationRow& row : orientations.rows) collector.take(row, out);
  // Without this, `before` would lose the last grain.
  collector.finish(out);
  return out;
}

}  // namespace twinplot
