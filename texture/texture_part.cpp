// The parts of the texture of ORIENTATIONS.TXT: which rows count, with which weight, and how a
// picture names the part.
#include "texture/texture_part.h"

namespace texture {

double TexturePart::weight_of(const OrientationRow& row) const {
  const double counted = unweighted ? 1.0 : row.weight;
  switch (part) {
    case PartKind::after:
    case PartKind::before:  // not a part of density and section45: the command line refuses it
      return row.weight > 0.0 ? counted : 0.0;
    case PartKind::matrix:
      return row.variant == 0 ? counted : 0.0;
    case PartKind::twins:
      return row.variant != 0 && row.weight > 0.0 ? counted : 0.0;
    case PartKind::variant:
      return row.variant == variant ? counted : 0.0;
  }
  return 0.0;
}

std::string TexturePart::description() const {
  const std::string how = unweighted ? ", unweighted" : ", weighted by volume";
  switch (part) {
    case PartKind::after:
    case PartKind::before:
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

std::string texture_part_description(const TexturePart& choice) {
  switch (choice.part) {
    case PartKind::after:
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

bool part_takes(const TexturePart& choice, const OrientationRow& row) {
  switch (choice.part) {
    case PartKind::after:
      return row.weight > 0.0;
    case PartKind::matrix:
      return row.variant == 0 && row.weight > 0.0;
    case PartKind::twins:
      return row.variant != 0 && row.weight > 0.0;
    case PartKind::variant:
      return row.variant == choice.variant && row.weight > 0.0;
    case PartKind::before:
      return row.variant == 0 || row.weight > 0.0;
  }
  return false;
}

}  // namespace texture
