// The scale of the ranking's stress tensor: power-of-two factors only, so that the scaled tensor
// keeps every bit of the typed one's entries.
#include "twinning/ranking_stress.h"

#include <cmath>

namespace twinning {
namespace {

constexpr int kLargestExponent = 300;

}  // namespace

RankingStress ranking_stress(const kernel::Mat3& typed) {
  RankingStress ranking{typed, 0};
  double largest = 0.0;
  for (const double entry : typed.a) {
    if (!std::isfinite(entry)) return ranking;
    largest = std::fmax(largest, std::fabs(entry));
  }
  if (largest == 0.0) return ranking;
  if (largest >= std::ldexp(1.0, -kLargestExponent) &&
      largest <= std::ldexp(1.0, kLargestExponent)) {
    return ranking;
  }
  ranking.exponent = -std::ilogb(largest);  // largest lies in [2^-exponent, 2^(1 - exponent))
  for (double& entry : ranking.tensor.a) entry = std::ldexp(entry, ranking.exponent);
  return ranking;
}

double typed_scale_stress(double stress, const RankingStress& ranking) {
  return ranking.exponent == 0 ? stress : std::ldexp(stress, -ranking.exponent);
}

}  // namespace twinning
