// The stress tensor the twin variants are ranked on: the tensor as typed where its size lets the
// resolved shear stresses be computed, else the same tensor scaled by a power of two, so that a
// tensor at any finite scale ranks as its direction does.
#pragma once

#include "kernel/types.h"

namespace twinning {

// The scaled tensor is 2^exponent times the typed one, entry by entry (exactly, but for an entry
// so much smaller than the largest that it falls below the normal numbers). exponent is 0, and the
// tensor the typed one, when the largest |entry| lies in [2^-300, 2^300], or the tensor is 0 or not
// finite; outside that range the largest |entry| of the scaled tensor lies in [1, 2), so that a
// tensor and its power-of-two multiples give the same scaled tensor. In [2^-300, 2^300] no step of
// the ranking over- or underflows.
struct RankingStress {
  kernel::Mat3 tensor;
  int exponent = 0;
};
RankingStress ranking_stress(const kernel::Mat3& typed);

// A stress computed on the scaled tensor, at the scale of the tensor as typed (an infinity or
// zero where that does not fit a double).
double typed_scale_stress(double stress, const RankingStress& ranking);

}  // namespace twinning
