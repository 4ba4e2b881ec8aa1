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

// twins := the twelve twin matrices in rank order (position n holds the twin of the system
// ranked n-th). With code 2 the driving force is the resolved shear stress of S and a is not
// read; otherwise it is the Schmid factor along a, which comes back normalised.
// The straightforward route, with every table rebuilt on each call (build_twin_systems,
// build_twin_frames, twin_mirror, normalise_and_schmid_factor or
// normalise_and_resolved_shear_stress, set_ranking_entry, sort_ranking): what the constant mirrors
// in the order of rank_variants are checked against. The programs take that faster route; they do
// not call this one. Historical name: mjtmall.
void ranked_twin_matrices(kernel::TwinMatrices& twins, kernel::Vec3& a, const kernel::Mat3& S,
                          LoadingCode code);

}  // namespace twinning
