// The maximum of the ODF over the whole orientation space, not only at the points drawn: from a
// few starting points (the best of a coarse pass), a pattern search of small turns about the
// sample axes, the step halved down to a hundredth of a degree.
#pragma once

#include <vector>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"
#include "texture/density_kernel.h"
#include "texture/odf.h"

namespace texture {

struct OdfMaximum {
  double value = 0.0;            // MRD
  kernel::Quaternion at;         // where
  kernel::BungeAngles atAngles;  // its equivalent in the 0 to 90 degree box (phi1 to 360
                                 // without sample symmetry)
};

// The largest f the search reaches from the starts (at most a few dozen), each start climbing
// from its own point with first steps of stepDeg; starts are searched on threads, the best
// taken in their order (the first of equals), so the result does not depend on the threads.
OdfMaximum refine_odf_maximum(const OrientationHistogram& histogram, const OdfKernel& kernel,
                              const std::vector<kernel::Quaternion>& starts, double stepDeg,
                              int threads);

// Of points and their values, the indices of the `count` largest, each more than `apartDeg` of
// rotation from every one taken before it (largest first; the first of equal values).
std::vector<std::size_t> separated_peaks(const std::vector<kernel::Quaternion>& points,
                                         const std::vector<double>& values, std::size_t count,
                                         double apartDeg, bool sheet);

}  // namespace texture
