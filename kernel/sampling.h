// Grain rotations drawn at random: a random orientation (random_rotation), or a bounded scatter
// about the ideal orientation (scattered_rotation). Both act on crystal components and also rotate
// one vector.
#pragma once

#include "kernel/types.h"
#include "kernel/uniform_draw.h"

namespace kernel {

// Takes 3 draws r1, r2, r3 of the stream in this order and calls random_rotation_from_draws.
// Historical name: rot_rand.
void random_rotation(DrawStream& stream, Mat3& R, Vec3& y, const Vec3& x);
// Takes 4 draws r1..r4 of the stream in this order and calls scattered_rotation_from_draws.
// Historical name: rot_textured.
void scattered_rotation(DrawStream& stream, Mat3& R, Vec3& y, const Vec3& x, double maxAngleDeg);

// The rotations for given draws in [0, 1]. Neither normalises x or y; y := R x.
//
// Bunge matrix with phi1 = (0.5 r1 - 0.25) turn, cos Phi = 2 r2 - 1, phi2 = (0.5 r3 - 0.25) turn,
// the turn being the single-precision 6.283185: phi1 and phi2 cover a half turn each, and drawing
// cos Phi uniformly gives Phi the density sin Phi of random orientations.
void random_rotation_from_draws(Mat3& R, Vec3& y, const Vec3& x, double r1, double r2, double r3);
// Rotation by -theta about e in the right-hand sense, e = (2 r - 1) for r1, r2, r3 scaled to unit
// length (from the cube, no rejection) and theta = (0.5 r4 - 0.25) * 3.14159 * maxAngleDeg / 45
// radians, uniform in [-maxAngleDeg, +maxAngleDeg] degrees. maxAngleDeg 0 gives exactly identity.
void scattered_rotation_from_draws(Mat3& R, Vec3& y, const Vec3& x, double maxAngleDeg, double r1,
                                   double r2, double r3, double r4);

}  // namespace kernel
