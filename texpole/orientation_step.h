// The orientation of each grain: its ideal orientation (d, n) by texture choice, then its grain
// rotation R and loading axis y = R d. Shared by texpole and strainsweep; draws in a fixed order.
#pragma once

#include <cstdint>

#include "kernel/types.h"
#include "texpole/shared_settings.h"
#include "texpole/texture_component.h"

namespace texpole {

// Orientation of grain `grain` (1 for the first), from the texture of settings (textureChoice,
// textured, idealDirection, idealNormal). texpole scatters by settings.maxRotationAngle,
// strainsweep by the angle of its row: maxRotationAngle is given apart.
// 1. Ideal orientation: choices 0 (random), 1, 2, 4 and strainsweep's 11 copy idealDirection and
//    idealNormal (set and normalised by the texture menu) into d and n with no draw and no norm;
//    choices 3, 5, 7, 8, 9 take a selecting draw, then the fibre's two draws if a fibre is picked;
//    choices 6 and 10 take the fibre's two draws.
// 2. Rotation of the unit d: grain 1 rot_ori (R = identity, y = d); later grains rot_rand when
//    not textured (3 draws), rot_textured by at most maxRotationAngle degrees otherwise (4 draws).
void orientation_step(const SharedSettings& settings, double maxRotationAngle, std::int32_t grain,
                      kernel::Vec3& d, kernel::Vec3& n, kernel::Mat3& R, kernel::Vec3& y);

}  // namespace texpole
