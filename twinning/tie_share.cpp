/*
 * Walks the ranks once from the top, cuts them into runs of tied forces and writes each run's
 * fractions out through order, so input goes by rank and output by table index.
 */
#include "twinning/tie_share.h"

#include <algorithm>
#include <cmath>

namespace twinning {

SystemFractions share_tied_fractions(const std::array<double, 12>& forces,
                                     const VariantOrder& order,
                                     const std::array<double, 12>& fractions,
                                     std::int32_t operating) {
  const int m = std::clamp<std::int32_t>(operating, 0, 12);
  double largest = 0.0;
  for (double force : forces) largest = std::max(largest, std::fabs(force));
  const double tolerance = kTieTolerance * largest;

  SystemFractions shared;
  int first = 0;
  while (first < 12) {
    // Twelve zero forces give a tolerance of 0, and <= still joins them into one tie.
    int end = first + 1;
    while (end < 12 && forces[end - 1] - forces[end] <= tolerance) ++end;
    double pool = 0.0;
    bool uneven = false;
    for (int n = first; n < end; ++n) {
      const double f = n < m ? fractions[n] : 0.0;
      pool += f;
      // With fractions 0.6 and 0.4, two operating and ranks 2 and 3 tied, 0.4 differs from 0: the
      // flag rises and both get 0.2.
      uneven |= f != (first < m ? fractions[first] : 0.0);
    }
    const double each = pool / (end - first);
    for (int n = first; n < end; ++n) {
      shared.bySystem[order[n]] = end - first == 1 ? (n < m ? fractions[n] : 0.0) : each;
    }
    shared.tieDecides |= uneven;
    first = end;
  }
  return shared;
}

}  // namespace twinning
