// The parts of the texture as the messages, the titles and the data files name them.
#include "maps/texture_part.h"

namespace maps {

namespace {

// The points of a map or of a run of one, the orientations of a list or of a run of one.
bool counts_points(const TexturePart& part) {
  // `measured` is asked first and `runOf` counts only when it is `none`, so a measured list whose
  // `runOf` is `map` still counts orientations; at most one of the two tests holds.
  return part.measured == TexturePart::Measured::map ||
         (part.measured == TexturePart::Measured::none && part.runOf == TexturePart::RunOf::map);
}

bool counts_orientations(const TexturePart& part) {
  return part.measured == TexturePart::Measured::list ||
         (part.measured == TexturePart::Measured::none && part.runOf == TexturePart::RunOf::list);
}

}  // namespace

const char* TexturePart::noun() const {
  // What neither test claims, a drawn run, counts grains; `nouns()` must choose in the same order.
  return counts_points(*this) ? "point" : counts_orientations(*this) ? "orientation" : "grain";
}

const char* TexturePart::nouns() const {
  return counts_points(*this) ? "points" : counts_orientations(*this) ? "orientations" : "grains";
}

std::string TexturePart::description() const {
  // Comes before the switch because a measured texture keeps `part` at `after` and would otherwise
  // be described as twinned.
  if (measured != Measured::none) {
    return unweighted ? "as measured: every orientation, unweighted"
                      : "as measured: every orientation by its weight";
  }
  // Ending for the single parts: variant 3 unweighted gives "twin variant 3 only, unweighted".
  const std::string how = unweighted ? ", unweighted" : ", weighted by volume";
  switch (part) {
    case PartKind::after:
    // Shares the text of `after`, as `weight_of` gives both the same weights.
    case PartKind::before:
      // Each row is a whole grain here, so the text names no twins.
      if (onePart) return unweighted ? "every grain, unweighted" : "every grain by its weight";
      return unweighted ? "after twinning: grains and operating twins, unweighted"
                        : "after twinning: grains and operating twins weighted by volume";
    case PartKind::matrix:
      return "the grains (matrix) only" + how;
    case PartKind::twins:
      return "the operating twins only" + how;
    case PartKind::variant:
      return "twin variant " + std::to_string(variant) + " only" + how;
  }
  return {};
}

// Unlike `description()`, takes no account of `unweighted`: the wording is by weight or volume
// fraction throughout.
std::string texture_part_description(const TexturePart& choice) {
  if (choice.measured != TexturePart::Measured::none)
    return "as measured: every orientation by its weight";
  switch (choice.part) {
    case PartKind::after:
      if (choice.onePart) return "every grain by its weight";
      return "after twinning: grains and twins by volume fraction";
    case PartKind::matrix:
      return "the grains (matrix) by volume fraction";
    case PartKind::twins:
      return "the twins by volume fraction";
    case PartKind::variant:
      return "twin variant " + std::to_string(choice.variant) + " by volume fraction";
    case PartKind::before:
      return "before twinning: each grain whole";
  }
  return {};
}

// Depends on `part` and `variant` alone, so a measured texture, whose part stays `after`, reads
// "every orientation".
std::string texture_part_text(const TexturePart& part) {
  switch (part.part) {
    case PartKind::after:
      return "every orientation";
    case PartKind::matrix:
      return "the grains (variant 0)";
    case PartKind::twins:
      return "the twins";
    case PartKind::variant:
      return "variant " + std::to_string(part.variant);
    case PartKind::before:
      return "the grains before twinning";
  }
  return "";
}

}  // namespace maps
