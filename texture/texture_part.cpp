// The parts of ORIENTATIONS.TXT for the texture pictures.
#include "texture/texture_part.h"

namespace texture {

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
  return {};
}

bool part_takes(const TexturePartChoice& choice, const OrientationRow& row) {
  switch (choice.part) {
    case TexturePart::after:
      return row.weight > 0.0;
    case TexturePart::matrix:
      return row.variant == 0 && row.weight > 0.0;
    case TexturePart::twins:
      return row.variant != 0 && row.weight > 0.0;
    case TexturePart::variant:
      return row.variant == choice.variant && row.weight > 0.0;
    case TexturePart::before:
      return row.variant == 0 || row.weight > 0.0;
  }
  return false;
}

}  // namespace texture
