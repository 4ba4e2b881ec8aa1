// Twin orientations: the mirror of a grain's crystal frame in each twin plane, and the twelve
// twin matrices of a grain in the rank order of their driving force under the loading.
#pragma once

#include <array>

#include "kernel/types.h"
#include "twinning/loading_code.h"

namespace twinning {

// The two extra vectors of a system's twin frame, crystal axes: the negated unit normal of its
// plane and a unit vector in the plane perpendicular to its shear direction.
struct TwinFrame {
  kernel::Vec3 hneg;
  kernel::Vec3 t;
};

using TwinFrameTable = std::array<TwinFrame, 12>;

// Fills the frames of systems 1..12 (table order) from their integer indices, each vector
// normalised with kernel::norm (hneg by sqrt(3), t by sqrt(2)).
void build_twin_frames(TwinFrameTable& frames);

// T := B M^-1 with M = [t u hneg] and B = [t u h] (columns): the coordinates of a vector in the
// frame (t, u, -h) rebuilt in (t, u, h), which is the mirror I - 2 h h^T in the twin plane. T
// maps twin crystal components to parent components and back. No argument is changed.
// Historical name: mjtmatrix.
void twin_mirror(kernel::Mat3& T, const kernel::Vec3& h, const kernel::Vec3& hneg,
                 const kernel::Vec3& u, const kernel::Vec3& t);

}  // namespace twinning
