// Intervals of the component fractions by the bootstrap: the grains (or a map's points) drawn
// again with replacement, as many as there are, the fractions counted anew from each resample,
// and of the resamples' fractions the 2.5 and 97.5 percentiles: a 95 % interval.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace texture {

// The units resampled: per grain its row bits (the component rows it counts for, as
// ComponentTest::membership gives them) and weight before twinning, and those of its rows after.
struct ResampleUnits {
  std::vector<std::uint64_t> beforeBits;
  std::vector<double> beforeWeight;
  std::vector<std::size_t> afterStart{
      0};  // unit u's rows after: [afterStart[u], afterStart[u + 1])
  std::vector<std::uint64_t> afterBits;
  std::vector<double> afterWeight;

  std::size_t size() const { return beforeBits.size(); }
  void add_unit(std::uint64_t bits, double weight) {
    beforeBits.push_back(bits);
    beforeWeight.push_back(weight);
    afterStart.push_back(afterBits.size());
  }
  // A row after twinning of the last unit added.
  void add_after(std::uint64_t bits, double weight) {
    afterBits.push_back(bits);
    afterWeight.push_back(weight);
    afterStart.back() = afterBits.size();
  }
};

struct FractionInterval {
  double low = 0.0, high = 0.0;  // percent
};

// Per row (rows of the bits, then `none`, the last), before and after twinning.
struct BootstrapIntervals {
  std::vector<FractionInterval> before, after;
};

inline constexpr int kMostResamples = 10000;

// The intervals of `resamples` resamples (1 to kMostResamples) of the units; resample r draws
// its units from a stream of its own, seeded by seed and r, so the intervals are the same for
// every thread count.
BootstrapIntervals bootstrap_intervals(const ResampleUnits& units, std::size_t rows, int resamples,
                                       std::uint32_t seed, int threads);

}  // namespace texture
