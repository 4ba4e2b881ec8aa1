// The bootstrap of the component fractions. A unit's index is a 64-bit draw modulo the count
// (its bias, below count / 2^64, is far under any printed digit); the percentiles interpolate
// between the order statistics (the h = (N - 1) p rule).
#include "texture/component_bootstrap.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "texture/parallel_blocks.h"

namespace texture {
namespace {

double percentile(std::vector<double>& values, double p) {
  std::sort(values.begin(), values.end());
  const double h = (static_cast<double>(values.size()) - 1.0) * p;
  const auto below = static_cast<std::size_t>(std::floor(h));
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (h - static_cast<double>(below)) * (values[above] - values[below]);
}

// Adds the unit's weight to each row its bits name, or to `none` (the last) without any.
void add_bits(std::vector<double>& sums, std::uint64_t bits, double weight, std::size_t rows) {
  if (bits == 0) {
    sums[rows] += weight;
    return;
  }
  for (std::size_t k = 0; k < rows; ++k) {
    if ((bits >> k) & 1u) sums[k] += weight;
  }
}

}  // namespace

BootstrapIntervals bootstrap_intervals(const ResampleUnits& units, std::size_t rows, int resamples,
                                       std::uint32_t seed, int threads) {
  const std::size_t n = units.size();
  const auto count = static_cast<std::size_t>(std::max(resamples, 1));
  // Per resample, per row and none: the percentages before and after.
  std::vector<double> before(count * (rows + 1)), after(count * (rows + 1));
  for_each_block(count, threads, 1, [&](std::size_t begin, std::size_t end) {
    std::vector<double> sumBefore(rows + 1), sumAfter(rows + 1);
    for (std::size_t r = begin; r < end; ++r) {
      std::seed_seq seeds{seed, static_cast<std::uint32_t>(r)};
      std::mt19937_64 draw(seeds);
      std::fill(sumBefore.begin(), sumBefore.end(), 0.0);
      std::fill(sumAfter.begin(), sumAfter.end(), 0.0);
      double totalBefore = 0.0, totalAfter = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        const auto u = static_cast<std::size_t>(draw() % n);
        add_bits(sumBefore, units.beforeBits[u], units.beforeWeight[u], rows);
        totalBefore += units.beforeWeight[u];
        for (std::size_t j = units.afterStart[u]; j < units.afterStart[u + 1]; ++j) {
          add_bits(sumAfter, units.afterBits[j], units.afterWeight[j], rows);
          totalAfter += units.afterWeight[j];
        }
      }
      for (std::size_t k = 0; k <= rows; ++k) {
        before[r * (rows + 1) + k] = 100.0 * sumBefore[k] / totalBefore;
        after[r * (rows + 1) + k] = 100.0 * sumAfter[k] / totalAfter;
      }
    }
  });
  BootstrapIntervals intervals;
  std::vector<double> column(count);
  for (std::size_t k = 0; k <= rows; ++k) {
    for (std::size_t r = 0; r < count; ++r) column[r] = before[r * (rows + 1) + k];
    intervals.before.push_back({percentile(column, 0.025), percentile(column, 0.975)});
    for (std::size_t r = 0; r < count; ++r) column[r] = after[r * (rows + 1) + k];
    intervals.after.push_back({percentile(column, 0.025), percentile(column, 0.975)});
  }
  return intervals;
}

}  // namespace texture
