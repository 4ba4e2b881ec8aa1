// Axis ranges and tick marks at round numbers (1, 2 or 5 times a power of ten), and the
// labels of the ticks with just enough decimals for the step.
#pragma once

#include <string>
#include <vector>

namespace canvas {

struct AxisScale {
  double low = 0.0;   // the first tick, at or below the smallest value
  double high = 1.0;  // the last tick, at or above the largest value; always above low
  double step = 0.2;
  // The decimal of the step's leading digit: 1 for 0.2, 0 for 5, -2 for 500. Labels take as
  // many decimals, and none when it is negative.
  int decimals = 1;
  std::vector<double> ticks;
};

// The largest magnitude an axis takes: a value beyond it cannot be placed (the range and the
// ticks about it would pass the largest double), and is left out and counted as one that is
// not finite.
inline constexpr double kLargestAxisValue = 1e300;
// Finite and at most kLargestAxisValue in magnitude.
bool on_axis(double value);

// A scale covering [smallest, largest] with about targetTicks ticks. Equal ends are widened
// so that the range never collapses; non-finite ends give the range 0..1, ends beyond
// kLargestAxisValue are held at it.
AxisScale nice_scale(double smallest, double largest, int targetTicks = 6);

// The value in fixed notation with the scale's decimals ("0.05", "-0.2", "15"); a value of
// 1e15 or more, or a step below 1e-15, in scientific notation with as many digits as the step
// needs ("2.5e+300", "1.5e-20").
std::string tick_label(double value, int decimals);

}  // namespace canvas
