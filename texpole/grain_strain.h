// The twinning strain contribution of one grain, shared by texpole's grain loop and
// strainsweep's sweep: the grain's deformed sample axes added to the polycrystal accumulator.
#pragma once

#include <cstdint>

#include "kernel/types.h"
#include "twinning/loading_code.h"
#include "twinning/twinning_strain.h"

namespace texpole {

// d and n come back normalised (sjgmatrix); y is left normalised when the code is not 2.
void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      twinning::LoadingCode loadingCode, const kernel::Mat3& stressTensor,
                      const twinning::VariantFractions& volumeFractions, std::int32_t variantCount,
                      double totalFraction, kernel::AxisTriple& accumulator);

}  // namespace texpole
