// The counted loop at the top of its count type: an 8-bit count of 127 stands for the 32-bit
// 2147483647 of the programs, where a counter that steps past the count would wrap (and, for
// int32_t, overflow) instead of ending.
#include "runtime/counted_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace runtime {
namespace {

// The indices the loop hands out for a count; more than 300 calls means it does not end.
template <class Count>
std::vector<int> indices(Count count) {
  std::vector<int> seen;
  for_each_count(count, [&](Count k) {
    if (seen.size() > 300) throw std::runtime_error("the loop does not end");
    seen.push_back(k);
  });
  return seen;
}

std::vector<int> one_to(int n) {
  std::vector<int> expected;
  for (int k = 1; k <= n; ++k) expected.push_back(k);
  return expected;
}

TEST(CountedLoop, RunsExactlyCountPassesUpToTheLargestCount) {
  EXPECT_EQ(indices<std::int8_t>(std::numeric_limits<std::int8_t>::max()), one_to(127));
  EXPECT_EQ(indices<std::int8_t>(126), one_to(126));
  EXPECT_EQ(indices<std::uint8_t>(255), one_to(255));
  EXPECT_EQ(indices<std::int32_t>(3), one_to(3));
  for (std::int8_t none :
       {std::int8_t{0}, std::int8_t{-1}, std::numeric_limits<std::int8_t>::min()}) {
    EXPECT_TRUE(indices(none).empty()) << int{none};
  }
}

}  // namespace
}  // namespace runtime
