/*
 * Folds a crystal direction into one triangle by the cube's symmetry and mixes its colour from the
 * sorted components.
 */
#include "twinmap/ipf_key.h"

#include <algorithm>
#include <cmath>

namespace twinmap {

std::uint32_t ipf_key_colour(const kernel::Vec3& d) {
  double v[3] = {std::fabs(d.v[0]), std::fabs(d.v[1]), std::fabs(d.v[2])};
  std::sort(v, v + 3);
  const double red = v[2] - v[1], green = v[1] - v[0], blue = v[0];
  const double largest = std::max({red, green, blue});
  // A zero vector gives black instead of a division by zero.
  if (!(largest > 0.0)) return 0x000000;
  const auto level = [&](double c) {
    return static_cast<std::uint32_t>(std::lround(255.0 * c / largest));
  };
  return level(red) << 16 | level(green) << 8 | level(blue);
}

}  // namespace twinmap
