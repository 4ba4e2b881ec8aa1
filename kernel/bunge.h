// Bunge Euler angles (phi1, Phi, phi2) of an orientation, in degrees, in full ranges, and back.
// The orientation g maps sample components to crystal components: its columns are RD, TD and ND
// of a right-handed sample frame written in crystal axes (its rows the crystal axes written in
// sample axes), g = Z(phi2) X(Phi) Z(phi1) with
// Z(a) = [[cos a, sin a, 0], [-sin a, cos a, 0], [0, 0, 1]] and X(a) the same about axis 1.
// These are the conventions of the texture toolboxes (and of scipy's intrinsic 'ZXZ' for g^T).
#pragma once

#include "kernel/types.h"

namespace kernel {

struct BungeAngles {
  double phi1 = 0.0;  // degrees, 0 <= phi1 < 360
  double Phi = 0.0;   // degrees, 0 <= Phi <= 180
  double phi2 = 0.0;  // degrees, 0 <= phi2 < 360
};

// The angles of a proper rotation g, in double precision with atan2 throughout (no arc cosine,
// so no NaN for a finite g). Where Phi is 0 or 180 only phi1 +- phi2 is defined: phi2 = 0 then.
// Accurate to about 1e-12 degrees for an orthonormal g; a g a little off orthonormal gives the
// angles of the nearest rotation to first order.
BungeAngles bunge_angles(const Mat3& g);

// g of the angles (degrees).
Mat3 bunge_matrix(const BungeAngles& angles);

}  // namespace kernel
