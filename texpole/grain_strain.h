// The twinning strain contribution of one grain, shared by texpole's grain loop and
// strainsweep's sweep: the grain's deformed sample axes added to the polycrystal accumulator.
#pragma once

#include "kernel/types.h"
#include "texpole/shared_settings.h"
#include "twinning/variant_order.h"

namespace texpole {

// The loading and the operating variants come from the settings. d and n come back normalised
// (sjgmatrix); y is left normalised when the loading code is not 2.
void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      const SharedSettings& settings, kernel::AxisTriple& accumulator);
// The same, with the ranking of the grain's loading remembered in ranking (twinning::twin).
void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      const SharedSettings& settings, kernel::AxisTriple& accumulator,
                      twinning::VariantOrderMemo& ranking);
// The same for a grain of weight w (a listed grain): its deformed axes are added times w.
void add_grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, kernel::Vec3& y,
                      const SharedSettings& settings, kernel::AxisTriple& accumulator,
                      twinning::VariantOrderMemo& ranking, double w);

}  // namespace texpole
