// The orientation of each grain: its ideal orientation (d, n) by texture choice, then its grain
// rotation R and loading axis y = R d. Shared by texpole and strainsweep; draws in a fixed order.
#pragma once

#include <cstdint>

#include "kernel/types.h"
#include "kernel/uniform_draw.h"
#include "texpole/shared_settings.h"
#include "texpole/texture_component.h"

namespace texpole {

// A grain's rotation as its draws decide it: none for the first grain (rot_ori), three draws
// for an untextured run (rot_rand), four for a textured one (rot_textured, by at most maxAngle
// degrees).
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
// R and y = R d from the drawn rotation: rot_ori, rot_rand_from_draws or
// rot_textured_from_draws.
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
// 2. Rotation of the unit d: grain 1 rot_ori (R = identity, y = d); later grains rot_rand when
//    not textured (3 draws), rot_textured by at most maxRotationAngle degrees otherwise (4 draws).
void orientation_step(kernel::DrawStream& stream, const SharedSettings& settings,
                      double maxRotationAngle, std::int64_t grain, kernel::Vec3& d, kernel::Vec3& n,
                      kernel::Mat3& R, kernel::Vec3& y);

}  // namespace texpole
