// The driving forces of the twelve systems and their sorted order, from the constant tables.
// normalise_and_schmid_factor normalises its loading axis on each of its twelve calls; norm is not
// idempotent to the last bit in general, so the axis is normalised until one normalisation leaves
// it unchanged, after which every later one would too.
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

// The twelve systems' unit vectors component by component, for the loop of Schmid factors.
struct SystemComponents {
  double h[3][12];
  double u[3][12];
};

const SystemComponents& system_components() {
  static const SystemComponents components = [] {
    const TwinConstants& c = twin_constants();
    SystemComponents s;
    for (int k = 0; k < 12; ++k) {
      for (int i = 0; i < 3; ++i) {
        s.h[i][k] = c.h[k].v[i];
        s.u[i][k] = c.u[k].v[i];
      }
    }
    return s;
  }();
  return components;
}

// The ranking. Once a normalisation leaves the axis unchanged, every later one would too, and
// the remaining factors are taken along it in one loop.
void rank(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code) {
  const TwinConstants& c = twin_constants();
  std::array<double, 12> forces;
  if (code == kStressTensor) {
    for (int k = 0; k < 12; ++k) forces[k] = resolved_shear_stress(S, c.h[k], c.u[k]);
  } else {
    // Factor k takes the axis after the k-th normalisation, until one leaves it unchanged.
    // Settled at the first or second normalisation: every factor sees the first result, and
    // the twelve factors are one loop over the systems' components.
    kernel::Vec3 next = a;
    kernel::norm(next);
    bool settled = same_bits(next, a);
    a = next;
    if (!settled) {
      forces[0] = schmid_factor(a, c.h[0], c.u[0], code);  // along the first result
      kernel::norm(next);
      settled = same_bits(next, a);
      a = next;
    }
    if (settled) {
      // a holds the bits of the first result.
      const SystemComponents& s = system_components();
      const double scale = static_cast<double>(code);
      const double a1 = a.v[0], a2 = a.v[1], a3 = a.v[2];
      for (int k = 0; k < 12; ++k) {
        const double cosPhi = a1 * s.h[0][k] + a2 * s.h[1][k] + a3 * s.h[2][k];
        const double cosLambda = a1 * s.u[0][k] + a2 * s.u[1][k] + a3 * s.u[2][k];
        forces[k] = scale * cosPhi * cosLambda;
      }
    } else {
      forces[1] = schmid_factor(a, c.h[1], c.u[1], code);  // along the second result
      for (int k = 2; k < 12; ++k) {
        if (!settled) {
          next = a;
          kernel::norm(next);
          settled = same_bits(next, a);
          a = next;
        }
        forces[k] = schmid_factor(a, c.h[k], c.u[k], code);
      }
    }
  }
  sorted_order(forces, order);
}

}  // namespace

void rank_variants(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code) {
  rank(order, a, S, code);
}

}  // namespace twinning
