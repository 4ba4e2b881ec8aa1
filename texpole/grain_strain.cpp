// One grain's strain: sample axes into the grain, the ranked shape deformations applied with
// their volume fractions, the deformed axes back in sample components.
#include "texpole/grain_strain.h"

#include "kernel/algebra.h"
#include "kernel/orientation.h"

namespace texpole {

void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      twinning::LoadingCode loadingCode, const kernel::Mat3& stressTensor,
                      const twinning::VariantFractions& volumeFractions, std::int32_t variantCount,
                      double totalFraction, kernel::AxisTriple& accumulator) {
  kernel::Mat3 G, Rinv, Ginv, partial, S;
  kernel::AxisTriple P, F;
  kernel::TwinMatrices W;
  kernel::sjgmatrix(d, n, G);
  twinning::find_ptrans(R, P, G);
  kernel::inverse(R, Rinv);
  const bool tensor = loadingCode == 2;
  if (tensor) {
    // The sample-frame stress in the grain's crystal frame, for every grain (R G^-1 T G R^-1).
    kernel::inverse(G, Ginv);
    kernel::similarity_matrix(Ginv, stressTensor, partial);
    kernel::similarity_matrix(R, partial, S);
  }
  twinning::twin(W, y, tensor ? S : stressTensor, loadingCode);
  twinning::fcovrt(W, Rinv, F, volumeFractions, P, variantCount, totalFraction, G);
  twinning::ffinal(accumulator, F);
}

}  // namespace texpole
