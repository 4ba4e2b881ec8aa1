// The turn of a grain's lattice over one step: the lattice spin w* = w - sum_s gdot_s w_s (the
// imposed spin less the plastic spin of the shearing systems, axial vectors in crystal axes),
// applied as the exact rotation of angle |w*| dt, so that the orientation stays a rotation.
#pragma once

#include "kernel/types.h"
#include "taylor/rate_solution.h"

namespace taylor {

// exp(dt [w]x) by Rodrigues' formula: the rotation by |w| dt about w, right-handed.
kernel::Mat3 exact_rotation(const kernel::Vec3& w, double dt);

// The lattice spin in crystal axes of the orientation g (sample -> crystal components) under the
// imposed spin spinSample (sample axes) and the shear rates of solution.
kernel::Vec3 lattice_spin(const kernel::Mat3& g, const kernel::Vec3& spinSample,
                          const RateSolution& solution);

// The orientation after dt: the lattice's crystal -> sample rotation Q = g^T turns as
// dQ/dt = [w*_sample]x Q, so Q(dt) = Q exp(dt [w*]x) with w* in crystal axes, and
// g(dt) = exp(-dt [w*]x) g.
kernel::Mat3 turned_orientation(const kernel::Mat3& g, const kernel::Vec3& spinCrystal, double dt);

}  // namespace taylor
