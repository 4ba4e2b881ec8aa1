// Axis ranges and tick marks at round numbers. Ticks are low + i * step, each computed from
// i directly, so that a long axis does not accumulate rounding.
#include "twinplot/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "twinplot/picture.h"

namespace twinplot {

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

AxisScale nice_scale(double smallest, double largest, int targetTicks) {
  if (!std::isfinite(smallest) || !std::isfinite(largest)) {
    smallest = 0.0;
    largest = 1.0;
  }
  if (smallest > largest) std::swap(smallest, largest);
  if (largest - smallest <= 1e-12 * std::fmax(std::fabs(smallest), std::fabs(largest))) {
    const double pad = smallest == 0.0 ? 1.0 : 0.1 * std::fabs(smallest);
    smallest -= pad;
    largest += pad;
  }
  if (targetTicks < 2) targetTicks = 2;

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
  scale.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(scale.step) + 1e-9)));
  return scale;
}

std::string tick_label(double value, int decimals) {
  return fixed_number(value, decimals);
}

}  // namespace twinplot
