// Thinning of scatter pictures. The radius keeps the markers' total area about that of the
// plot, down to a third of the full radius, where a marker is still a visible dot.
#include "twinplot/thinning.h"

#include <algorithm>
#include <cmath>

namespace twinplot {

std::size_t thinning_step(std::size_t items, std::size_t cap) {
  // A cap of 0 means no limit, and returning here also keeps it out of the division.
  if (cap == 0 || items <= cap) return 1;
  // Rounds up, since rounding down could exceed the cap: 50000 items with cap 20000 give step 3
  // and 16667 drawn, where step 2 would draw 25000.
  return (items + cap - 1) / cap;
}

double marker_radius(std::size_t markers, double largest, double plotRadius) {
  if (markers == 0) return largest;
  // Solves markers * r^2 = plotRadius^2, so overlaps aside the markers cover the plot's area: 400
  // markers in radius 200 give 10.
  const double covering = plotRadius / std::sqrt(static_cast<double>(markers));
  return std::clamp(covering, largest / 3.0, largest);
}

std::string thinning_note(std::size_t step, std::size_t drawn, std::size_t total,
                          const char* many) {
  return "1 in " + std::to_string(step) + " " + many + " drawn (" + std::to_string(drawn) + " of " +
         std::to_string(total) + ")";
}

}  // namespace twinplot
