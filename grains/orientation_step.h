// The orientation of each grain: its ideal orientation (d, n) by texture choice, then its grain
// rotation R and loading axis y = R d. Shared by texpole and strainsweep; draws in a fixed order.
#pragma once

#include <cstdint>

#include "grains/shared_settings.h"
#include "grains/texture_component.h"
#include "kernel/types.h"
#include "kernel/uniform_draw.h"

namespace grains {

// A grain's rotation as its draws decide it: none for the first grain (identity_rotation), three
// draws for an untextured run (random_rotation), four for a textured one (scattered_rotation, by at
// most maxAngle degrees).
struct GrainRotation {
  enum class Kind : std::uint8_t { Unrotated, Random, Textured };
  Kind kind = Kind::Unrotated;
  double maxAngle = 0.0;
  double draws[4] = {0.0, 0.0, 0.0, 0.0};
};

// A grain's ideal orientation (unit d and n) and the draws of its rotation: what the draws of
// one grain fix. The rotation itself takes no draw and can be made later, anywhere.
struct DrawnOrientation {
  kernel::Vec3 d;
  kernel::Vec3 n;
  GrainRotation rotation;
};

// Step 1 of orientation_step, and the draws of step 2, in the order orientation_step takes them
// from the stream.
void draw_orientation(kernel::DrawStream& stream, const SharedSettings& settings,
                      double maxRotationAngle, bool firstGrain, DrawnOrientation& drawn);
// R and y = R d from the drawn rotation: identity_rotation, random_rotation_from_draws or
// scattered_rotation_from_draws.
void rotate_grain(const GrainRotation& rotation, const kernel::Vec3& d, kernel::Mat3& R,
                  kernel::Vec3& y);

// Orientation of grain `grain` (1 for the first), from the texture of settings (textureChoice,
// textured, idealDirection, idealNormal): draw_orientation, then rotate_grain. texpole scatters
// by settings.maxRotationAngle, strainsweep by the angle of its row: maxRotationAngle is given
// apart.
// 1. Ideal orientation: choices 0 (random), 1, 2, 4 and strainsweep's 11 copy idealDirection and
//    idealNormal (set and normalised by the texture menu) into d and n with no draw and no norm;
//    choices 3, 5, 7, 8, 9 take a selecting draw, then the fibre's two draws if a fibre is picked;
//    choices 6 and 10 take the fibre's two draws.
// 2. Rotation of the unit d: grain 1 identity_rotation (R = identity, y = d); later grains
// random_rotation when
//    not textured (3 draws), scattered_rotation by at most maxRotationAngle degrees otherwise (4
//    draws).
void orientation_step(kernel::DrawStream& stream, const SharedSettings& settings,
                      double maxRotationAngle, std::int64_t grain, kernel::Vec3& d, kernel::Vec3& n,
                      kernel::Mat3& R, kernel::Vec3& y);

// The grain's orientation g in the right-handed frame RD, TD = ND x RD, ND (sample -> crystal
// components, kernel/bunge.h) from its orientation matrix G (crystal -> sample axes 1, d x n, 3)
// and grain rotation R (on crystal components): the transpose of G R^-1 with the second axis
// turned over.
kernel::Mat3 grain_orientation(const kernel::Mat3& G, const kernel::Mat3& R);

}  // namespace grains
