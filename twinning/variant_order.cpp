// The driving forces of the twelve systems and their sorted order, from the constant tables.
// schmid normalises its loading axis on each of its twelve calls; norm is not idempotent to the
// last bit in general, so the axis is normalised until one normalisation leaves it unchanged,
// after which every later one would too.
#include "twinning/variant_order.h"

#include "kernel/algebra.h"
#include "kernel/bit_pattern.h"
#include "twinning/driving_force.h"
#include "twinning/twin_constants.h"

namespace twinning {
namespace {

using kernel::same_bits;

}  // namespace

namespace {

// The ranking; returns true when every Schmid factor was taken along the axis as it comes back
// (its first normalisation left it unchanged by the next), so that the same axis handed in again
// gives the same twelve factors. Always false for code 2, whose forces ignore the axis.
bool rank(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code) {
  const TwinConstants& c = twin_constants();
  std::array<double, 12> forces;
  bool uniform = false;
  if (code == kStressTensor) {
    for (int k = 0; k < 12; ++k) resolved_shear_stress(forces[k], S, c.h[k], c.u[k]);
  } else {
    bool settled = false;
    for (int k = 0; k < 12; ++k) {
      if (!settled) {
        kernel::Vec3 next = a;
        kernel::norm(next);
        settled = same_bits(next, a);
        a = next;
        // Settled at the first or second normalisation: every factor sees the first result.
        if (settled && k <= 1) uniform = true;
      }
      schmid_factor(forces[k], a, c.h[k], c.u[k], code);
    }
  }
  sort_order(forces, order);
  return uniform;
}

}  // namespace

void rank_variants(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code) {
  rank(order, a, S, code);
}

void rank_variants(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code,
                   VariantOrderMemo& memo) {
  const bool tensor = code == kStressTensor;
  if (memo.valid && memo.code == code &&
      (tensor ? same_bits(memo.stress, S)
              : same_bits(memo.axisIn, a) || (memo.uniform && same_bits(memo.axisOut, a)))) {
    order = memo.order;
    if (!tensor) a = memo.axisOut;
    return;
  }
  memo.valid = true;
  memo.code = code;
  if (tensor) {
    memo.stress = S;
  } else {
    memo.axisIn = a;
  }
  memo.uniform = rank(order, a, S, code);
  memo.axisOut = a;
  memo.order = order;
}

}  // namespace twinning
