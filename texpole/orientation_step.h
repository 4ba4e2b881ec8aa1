// The orientation of each grain: its ideal orientation (d, n) by texture choice, then its grain
// rotation R and loading axis y = R d. Shared by texpole and strainsweep; draws in a fixed order.
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace texpole {

// The ideal orientations a grain can be given. n = (hkl) lies along sample axis 3, d = [uvw]
// along sample axis 1.
enum class TextureComponent {
  Cube,         // (0 0 1)[1 0 0]
  Goss,         // (1 1 0)[0 0 1]
  BrassFirst,   // (1 -1 0)[1 1 -2]
  BrassSecond,  // (1 -1 0)[1 1 2]
  Copper,       // (1 1 2)[1 1 -1]
  ColdRolling,  // (1 1 2)[0 -2 1]
  AFibre,       // (1 1 0)[a -a b], a and b from two further draws
  RFibre,       // (1 1 1)[a b -(a+b)], a and b from two further draws
};

// The component picked by the selecting draw u (0 <= u <= 1) of the mixed textures. The comparisons
// are made in the order written on the same u; 0.15, 0.3 and 0.6 are their single-precision values.
// Brass (choice 3): u <= 0.5 first variant, otherwise second.
TextureComponent brass_component(double u);
// Cube-Goss-Brass-Copper (choice 5): quarters of [0, 1]; the first Brass variant never occurs.
TextureComponent multi_component(double u);
// Hot rolling (choice 7): u <= 0.3 Copper, u <= 0.6 Cube, otherwise a-fibre.
TextureComponent hot_rolling_component(double u);
// Cold rolling (choice 8): u <= 0.15 Copper, u <= 0.3 (1 1 2)[0 -2 1], otherwise a-fibre.
TextureComponent cold_rolling_component(double u);
// Tensile test (choice 9): u <= 0.25 Copper, u <= 0.5 Cube, otherwise a-fibre.
TextureComponent tensile_test_component(double u);

// d, n := the fixed pair of a component that needs no draw (not AFibre or RFibre), each
// normalised once with norm.
void set_component_orientation(TextureComponent component, kernel::Vec3& d, kernel::Vec3& n);

// Fibre grains from their two draws u1, u2 in draw order: a = u1 - 0.5, b = u2 - 0.5 (exact);
// d and n are set, then normalised once each. d is perpendicular to n by construction.
void afibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n);
void rfibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n);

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

// Step 1 below, and the draws of step 2, in the order orientation_step takes them.
void draw_orientation(std::int32_t textureChoice, bool textured, const kernel::Vec3& idealDirection,
                      const kernel::Vec3& idealNormal, double maxRotationAngle, bool firstGrain,
                      DrawnOrientation& drawn);
// R and y = R d from the drawn rotation: rot_ori, rot_rand_from_draws or
// rot_textured_from_draws.
void rotate_grain(const GrainRotation& rotation, const kernel::Vec3& d, kernel::Mat3& R,
                  kernel::Vec3& y);

// Orientation of grain `grain` (1 for the first): draw_orientation, then rotate_grain.
// 1. Ideal orientation: choices 0 (random), 1, 2, 4 and strainsweep's 11 copy idealDirection and
//    idealNormal (set and normalised by the texture menu) into d and n with no draw and no norm;
//    choices 3, 5, 7, 8, 9 take a selecting draw, then the fibre's two draws if a fibre is picked;
//    choices 6 and 10 take the fibre's two draws.
// 2. Rotation of the unit d: grain 1 rot_ori (R = identity, y = d); later grains rot_rand when
//    not textured (3 draws), rot_textured by at most maxRotationAngle degrees otherwise (4 draws).
void orientation_step(std::int32_t textureChoice, bool textured, const kernel::Vec3& idealDirection,
                      const kernel::Vec3& idealNormal, double maxRotationAngle, std::int64_t grain,
                      kernel::Vec3& d, kernel::Vec3& n, kernel::Mat3& R, kernel::Vec3& y);

}  // namespace texpole
