// Axis ranges and tick marks at round numbers. Ticks are low + i * step, each computed from
// i directly, so that a long axis does not accumulate rounding.
#include "canvas/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "canvas/picture.h"

namespace canvas {

namespace {

double round_step(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double mantissa = raw / power;
  if (mantissa <= 1.0) return power;
  if (mantissa <= 2.0) return 2.0 * power;
  if (mantissa <= 5.0) return 5.0 * power;
  return 10.0 * power;
}

}  // namespace

bool on_axis(double value) {
  return std::fabs(value) <= kLargestAxisValue;  // false for NaN too
}

AxisScale nice_scale(double smallest, double largest, int targetTicks) {
  if (!std::isfinite(smallest) || !std::isfinite(largest)) {
    smallest = 0.0;
    largest = 1.0;
  }
  smallest = std::clamp(smallest, -kLargestAxisValue, kLargestAxisValue);
  largest = std::clamp(largest, -kLargestAxisValue, kLargestAxisValue);
  if (smallest > largest) std::swap(smallest, largest);
  if (targetTicks < 2) targetTicks = 2;
  // A range too narrow for its values, or whose step would fall below the normal numbers.
  const auto too_narrow = [targetTicks](double low, double high) {
    return high - low <= 1e-12 * std::fmax(std::fabs(low), std::fabs(high)) ||
           (high - low) / (targetTicks - 1) < std::numeric_limits<double>::min();
  };
  if (too_narrow(smallest, largest)) {
    const double pad = 0.1 * std::fabs(smallest);
    if (too_narrow(smallest - pad, largest + pad)) {
      // 0, or so near it (a subnormal value) that a tenth of it still gives no normal step.
      smallest -= 1.0;
      largest += 1.0;
    } else {
      smallest -= pad;
      largest += pad;
    }
  }

  AxisScale scale;
  scale.step = round_step((largest - smallest) / (targetTicks - 1));
  // A value a hair past a round number (0.2000000001 read from a file) should not add a tick.
  const double slack = 1e-9 * scale.step;
  scale.low = std::floor((smallest + slack) / scale.step) * scale.step;
  scale.high = std::ceil((largest - slack) / scale.step) * scale.step;
  if (scale.high <= scale.low) scale.high = scale.low + scale.step;
  const int count = static_cast<int>(std::lround((scale.high - scale.low) / scale.step));
  for (int i = 0; i <= count; ++i) {
    double tick = scale.low + i * scale.step;
    if (std::fabs(tick) < 1e-9 * scale.step) tick = 0.0;
    scale.ticks.push_back(tick);
  }
  // The step is positive and finite, between about 1e-320 and 1e301: its logarithm fits an int.
  scale.decimals = static_cast<int>(-std::floor(std::log10(scale.step) + 1e-9));
  return scale;
}

std::string tick_label(double value, int decimals) {
  if (!std::isfinite(value) || !(std::fabs(value) >= 1e15 || decimals > 15)) {
    return fixed_number(value, std::max(decimals, 0));
  }
  if (value == 0.0) return "0";
  // The digits from the value's leading one to the step's: at least 1, at most 17.
  const int leading = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int digits = std::clamp(leading + decimals, 0, 16);
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits);
  return std::string(buffer, result.ptr);
}

}  // namespace canvas
