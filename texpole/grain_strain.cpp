// One grain's strain: sample axes into the grain, the ranked shape deformations applied with
// their volume fractions, the deformed axes back in sample components.
#include "texpole/grain_strain.h"

#include "kernel/algebra.h"
#include "kernel/orientation.h"
#include "twinning/twinning_strain.h"

namespace texpole {

namespace {

// F := the grain's deformed sample axes.
void deformed_axes(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                   const SharedSettings& settings, twinning::VariantOrderMemo& ranking,
                   kernel::AxisTriple& F) {
  kernel::Mat3 G, Rinv, Ginv, partial, S;
  kernel::AxisTriple P;
  kernel::TwinMatrices W;
  kernel::sjgmatrix(d, n, G);
  twinning::find_ptrans(R, P, G);
  kernel::inverse(R, Rinv);
  const bool tensor = settings.loadingCode == 2;
  if (tensor) {
    // The sample-frame stress in the grain's crystal frame, for every grain (R G^-1 T G R^-1).
    kernel::inverse(G, Ginv);
    kernel::similarity_matrix(Ginv, settings.stressTensor, partial);
    kernel::similarity_matrix(R, partial, S);
  }
  twinning::twin(W, y, tensor ? S : settings.stressTensor, settings.loadingCode, ranking);
  twinning::fcovrt(W, Rinv, F, settings.volumeFractions, P, settings.variantCount,
                   settings.totalFraction, G);
}

}  // namespace

void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      const SharedSettings& settings, kernel::AxisTriple& accumulator) {
  twinning::VariantOrderMemo ranking;
  add_grain_strain(d, n, R, y, settings, accumulator, ranking);
}

void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      const SharedSettings& settings, kernel::AxisTriple& accumulator,
                      twinning::VariantOrderMemo& ranking) {
  kernel::AxisTriple F;
  deformed_axes(d, n, R, y, settings, ranking, F);
  twinning::ffinal(accumulator, F);
}

void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      const SharedSettings& settings, kernel::AxisTriple& accumulator,
                      twinning::VariantOrderMemo& ranking, double w) {
  kernel::AxisTriple F;
  deformed_axes(d, n, R, y, settings, ranking, F);
  twinning::ffinal_weighted(accumulator, F, w);
}

}  // namespace texpole
