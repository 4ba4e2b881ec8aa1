// How strongly a loading drives a twin system: the Schmid factor for an axial load and the
// resolved shear stress for a full stress tensor. Both normalise their vectors in place.
#pragma once

#include "kernel/types.h"
#include "twinning/loading_code.h"

namespace twinning {

// m = code * (a . h) * (a . u), after normalising a, then h, then u in place (the caller's
// vectors come back of unit length). A larger m favours the system for either sense of load.
// Historical name: schmid.
double normalise_and_schmid_factor(kernel::Vec3& a, kernel::Vec3& h, kernel::Vec3& u,
                                   LoadingCode code);

// The shear stress of S (crystal axes) resolved on plane h along u, after normalising h,
// then u, in place. A traction S h exactly equal to h gives 0. The programs rank through
// resolved_shear_stress on vectors normalised once for all (rank_variants); this form is the
// one that ranked_twin_matrices and ranked_shape_deformations, and so the checks of that route,
// use. Historical name: strainenergy.
double normalise_and_resolved_shear_stress(const kernel::Mat3& S, kernel::Vec3& h, kernel::Vec3& u);

// The two forces on vectors that are unit already: what normalise_and_schmid_factor and
// normalise_and_resolved_shear_stress compute after their normalisations, by the same operations.
double schmid_factor(const kernel::Vec3& a, const kernel::Vec3& h, const kernel::Vec3& u,
                     LoadingCode code);
double resolved_shear_stress(const kernel::Mat3& S, const kernel::Vec3& h, const kernel::Vec3& u);

}  // namespace twinning
