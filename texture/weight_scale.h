// Weights at any finite scale: summed at a power-of-two scale at which the largest weight so
// far lies in [1, 2), so that no sum overflows or underflows whatever the weights' own scale.
#pragma once

#include <cmath>

namespace texture {

// A larger weight rescales what was summed by a power of two, which is exact: the sums, and
// every ratio of them that a picture shows, are the plain ones to the bit wherever the plain
// sums fit a double, and the same bits for weights times any power of two (the rule the pole
// density's cells follow too).
class WeightScale {
 public:
  // Takes a weight above 0 (others change nothing and give 0). Returns the shift, 0 or below,
  // by which what was summed before must be rescaled (std::ldexp) before the weight is added
  // at the scale, scaled(weight).
  int take(double weight) {
    if (!(weight > 0.0) || !std::isfinite(weight)) return 0;
    const int exponent = -std::ilogb(weight);
    if (!any_) {
      any_ = true;
      exponent_ = exponent;
      return 0;
    }
    if (exponent >= exponent_) return 0;
    const int shift = exponent - exponent_;
    exponent_ = exponent;
    return shift;
  }
  double scaled(double weight) const { return std::ldexp(weight, exponent_); }
  // A sum at the scale as the plain weights give it.
  double unscaled(double sum) const { return std::ldexp(sum, -exponent_); }

 private:
  bool any_ = false;
  int exponent_ = 0;
};

}  // namespace texture
