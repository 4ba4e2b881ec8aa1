// One grain's strain: sample axes into the grain, the ranked shape deformations applied with
// their volume fractions, the deformed axes back in sample components.
#include "grains/grain_strain.h"

#include <algorithm>

#include "kernel/algebra.h"
#include "kernel/orientation.h"
#include "twinning/ranking_stress.h"
#include "twinning/twin_constants.h"
#include "twinning/twinning_strain.h"

namespace grains {

void grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, const kernel::Mat3& Rinv,
                  kernel::Vec3& y, const SharedSettings& settings, kernel::AxisTriple& F) {
  kernel::Mat3 G, Ginv, partial, S;
  kernel::AxisTriple P;
  kernel::orientation_matrix(d, n, G);
  twinning::sample_axes_in_crystal(R, P, G);
  const bool tensor = settings.loadingCode == twinning::kStressTensor;
  if (tensor) {
    // The sample-frame stress in the grain's crystal frame, for every grain (R G^-1 T G R^-1),
    // at the scale the ranking takes it.
    Ginv = kernel::inverse(G);
    partial =
        kernel::similarity_matrix(Ginv, twinning::ranking_stress(settings.stressTensor).tensor);
    S = kernel::similarity_matrix(R, partial);
  }
  // ranked_shape_deformations' matrices in rank order, read in place (the operating ones only).
  twinning::VariantOrder order;
  twinning::rank_variants(order, y, tensor ? S : settings.stressTensor, settings.loadingCode);
  const twinning::TwinConstants& c = twinning::twin_constants();
  const int operating = std::clamp(settings.variantCount, 0, 12);
  twinning::deformed_sample_axes_ranked(c.deformations, order, Rinv, F, settings.volumeFractions, P,
                                        operating, settings.totalFraction, G);
}

void grain_strain_by_system(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R,
                            const kernel::Mat3& Rinv, const SharedSettings& settings,
                            const std::array<double, 12>& systemFractions, kernel::AxisTriple& F) {
  kernel::Mat3 G;
  kernel::AxisTriple P;
  kernel::orientation_matrix(d, n, G);
  twinning::sample_axes_in_crystal(R, P, G);
  const twinning::VariantOrder tableOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  twinning::deformed_sample_axes_ranked(twinning::twin_constants().deformations, tableOrder, Rinv,
                                        F, systemFractions, P, 12, settings.totalFraction, G);
}

}  // namespace grains
