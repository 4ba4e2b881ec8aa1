// Axis scales: round ticks that cover the data without a spare tick from rounding, and a
// range that never collapses.
#include "twinplot/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TwinplotAxisTicks, RoundTicksCoverTheDataWithoutASpareOne) {
  struct Case {
    double smallest, largest;
    int target;
    double low, high, step;
    int decimals;
  };
  const Case cases[] = {
      {0.0, 179.0, 10, 0.0, 180.0, 20.0, 0},  // a sweep of 180 one-degree steps
      {0.0, 0.35, 8, 0.0, 0.35, 0.05, 2},     // the strain scale: 0.35 is a tick, not 0.40
      {-0.346573590, 0.202732554, 7, -0.4, 0.3, 0.1, 1},
      {0.2, 0.2, 7, 0.18, 0.22, 0.01, 2},  // equal ends are widened
      {0.0, 0.0, 7, -1.0, 1.0, 0.5, 1},
      {NAN, 1.0, 7, 0.0, 1.0, 0.2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.smallest) + " .. " + std::to_string(c.largest));
    const twinplot::AxisScale scale = twinplot::nice_scale(c.smallest, c.largest, c.target);
    EXPECT_NEAR(scale.low, c.low, 1e-12);
    EXPECT_NEAR(scale.high, c.high, 1e-12);
    EXPECT_NEAR(scale.step, c.step, 1e-12);
    EXPECT_EQ(scale.decimals, c.decimals);
    ASSERT_FALSE(scale.ticks.empty());
    EXPECT_NEAR(scale.ticks.front(), c.low, 1e-12);
    EXPECT_NEAR(scale.ticks.back(), c.high, 1e-12);
    EXPECT_EQ(scale.ticks.size(),
              static_cast<std::size_t>(std::lround((c.high - c.low) / c.step)) + 1);
  }
  EXPECT_EQ(twinplot::tick_label(-1e-17, 2), "0.00");
  EXPECT_EQ(twinplot::tick_label(-0.05, 2), "-0.05");
}

}  // namespace
