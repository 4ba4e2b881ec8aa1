// Axis scales: round ticks that cover the data without a spare tick from rounding, and a
// range that never collapses.
#include "canvas/axis_ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(TwinplotAxisTicks, RoundTicksCoverTheDataWithoutASpareOne) {
  struct Case {
    double smallest, largest;
    int target;
    double low, high, step;
    int decimals;
  };
  const Case cases[] = {
      {0.0, 179.0, 10, 0.0, 180.0, 20.0, -1},  // a sweep of 180 one-degree steps
      {0.0, 0.35, 8, 0.0, 0.35, 0.05, 2},      // the strain scale: 0.35 is a tick, not 0.40
      {-0.346573590, 0.202732554, 7, -0.4, 0.3, 0.1, 1},
      {0.2, 0.2, 7, 0.18, 0.22, 0.01, 2},  // equal ends are widened
      {0.0, 0.0, 7, -1.0, 1.0, 0.5, 1},
      {NAN, 1.0, 7, 0.0, 1.0, 0.2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.smallest) + " .. " + std::to_string(c.largest));
    const canvas::AxisScale scale = canvas::nice_scale(c.smallest, c.largest, c.target);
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
  EXPECT_EQ(canvas::tick_label(-1e-17, 2), "0.00");
  EXPECT_EQ(canvas::tick_label(-0.05, 2), "-0.05");
  EXPECT_EQ(canvas::tick_label(180.0, -1), "180");
}

// Ends anywhere in the double range give a finite scale with a few ticks, and labels that say
// each tick in a few characters: beyond 1e300 an end is held there, a subnormal range works,
// and a label of 1e15 or more, or of a step below 1e-15, is in scientific notation.
TEST(TwinplotAxisTicks, EndsAtTheEdgesOfTheDoubleRangeGiveAFiniteScale) {
  const double tiniest = std::numeric_limits<double>::denorm_min();
  const double largest = std::numeric_limits<double>::max();
  const double ends[][2] = {{-largest, largest}, {0.0, largest},     {largest, largest},
                            {1e300, 1e300},      {tiniest, tiniest}, {1e-310, 3e-310},
                            {-1e-320, 1e-320},   {0.0, 1e-300},      {1e200, 1e201},
                            {-1e300, 1e-300},    {1.5e-20, 2.5e-20}, {1e-322, 1e-322}};
  for (const auto& [smallest, top] : ends) {
    SCOPED_TRACE(std::to_string(smallest) + " .. " + std::to_string(top));
    const canvas::AxisScale scale = canvas::nice_scale(smallest, top, 7);
    ASSERT_TRUE(std::isfinite(scale.low) && std::isfinite(scale.high));
    EXPECT_LT(scale.low, scale.high);
    EXPECT_GT(scale.step, 0.0);
    // Ends held at 1e300; the last tick may stop a hair short of the end (no tick for that).
    const double limit = canvas::kLargestAxisValue;
    EXPECT_LE(scale.low, std::clamp(smallest, -limit, limit) + 1e-6 * scale.step);
    EXPECT_GE(scale.high, std::clamp(top, -limit, limit) - 1e-6 * scale.step);
    ASSERT_GE(scale.ticks.size(), 2u);
    EXPECT_LE(scale.ticks.size(), 12u);
    for (const double tick : scale.ticks) {
      const std::string label = canvas::tick_label(tick, scale.decimals);
      EXPECT_LE(label.size(), 24u) << label;
      EXPECT_EQ(label.find_first_not_of("0123456789.-+e"), std::string::npos) << label;
    }
  }
  EXPECT_EQ(canvas::tick_label(2.5e300, -299), "2.5e+300");
  EXPECT_EQ(canvas::tick_label(1.5e-20, 21), "1.5e-20");
  EXPECT_EQ(canvas::tick_label(1e15, -15), "1e+15");
  EXPECT_EQ(canvas::tick_label(1e15, 0), "1.000000000000000e+15");
  EXPECT_EQ(canvas::tick_label(0.0, 40), "0");
  EXPECT_FALSE(canvas::on_axis(1.1e300));
  EXPECT_FALSE(canvas::on_axis(NAN));
  EXPECT_TRUE(canvas::on_axis(-1e300));
}

}  // namespace
