// A benchmark figure over its runs: the median and the spread (min..max).
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

struct Spread {
  double median = 0.0, min = 0.0, max = 0.0;
};

// All zero for no values.
inline Spread spread(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double mid = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  return {mid, values.front(), values.back()};
}

}  // namespace bench
