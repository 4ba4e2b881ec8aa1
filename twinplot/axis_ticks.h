// Axis ranges and tick marks at round numbers (1, 2 or 5 times a power of ten), and the
// labels of the ticks with just enough decimals for the step.
#pragma once

#include <string>
#include <vector>

namespace twinplot {

struct AxisScale {
  double low = 0.0;   // the first tick, at or below the smallest value
  double high = 1.0;  // the last tick, at or above the largest value; always above low
  double step = 0.2;
  int decimals = 1;  // decimals of the tick labels
  std::vector<double> ticks;
};

// A scale covering [smallest, largest] with about targetTicks ticks. Equal ends are widened
// so that the range never collapses; non-finite ends give the range 0..1.
AxisScale nice_scale(double smallest, double largest, int targetTicks = 6);

// The value in fixed notation with the scale's decimals ("0.05", "-0.2", "15").
std::string tick_label(double value, int decimals);

}  // namespace twinplot
