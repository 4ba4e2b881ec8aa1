// The parts of ORIENTATIONS.TXT as messages name them.
#include "maps/texture_part.h"

namespace maps {

std::string texture_part_text(const TexturePart& part) {
  switch (part.kind) {
    case TexturePart::Kind::after:
      return "every orientation";
    case TexturePart::Kind::grains:
      return "the grains (variant 0)";
    case TexturePart::Kind::twins:
      return "the twins";
    case TexturePart::Kind::variant:
      return "variant " + std::to_string(part.variant);
    case TexturePart::Kind::before:
      return "the grains before twinning";
  }
  return "";
}

}  // namespace maps
