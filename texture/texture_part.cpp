// Which rows of ORIENTATIONS.TXT count for a part before any arithmetic.
#include "texture/texture_part.h"

namespace texture {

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
