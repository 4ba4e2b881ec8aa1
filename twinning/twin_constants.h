// The tables the ranking routines would rebuild on every call, built once: the twin-system
// vectors, the twin matrices and the shape deformations of the twelve systems.
#pragma once

#include <array>

#include "kernel/types.h"
#include "twinning/twin_system.h"

namespace twinning {

// Every entry is computed by the route the routines take, so it holds the bits they would
// compute afresh (the same operations on the same inputs give the same bits).
struct TwinConstants {
  // build_twin_systems: each h and u normalised once from its integer indices.
  TwinSystemTable systems;
  // systems[k].h and .u normalised once more: what normalise_and_schmid_factor and
  // normalise_and_resolved_shear_stress leave in the fresh copies that ranked_twin_matrices and
  // ranked_shape_deformations hand them, and then use.
  std::array<kernel::Vec3, 12> h;
  std::array<kernel::Vec3, 12> u;
  // twin_mirror of system k from the once-normalised h, u and the frames of build_twin_frames.
  kernel::TwinMatrices mirrors;
  // kernel::inverse of each mirror.
  kernel::TwinMatrices mirrorInverses;
  // shape_deformation of system k from the once-normalised h and u.
  kernel::TwinMatrices deformations;
  // The mirrors that differ in their bits: mirrorSystem[c] is the first system of class c (table
  // order), mirrorClass[k] the class of system k. Systems of one class share their mirror, its
  // inverse and everything computed from them bit for bit.
  int mirrorClasses = 0;
  std::array<int, 12> mirrorSystem{};
  std::array<int, 12> mirrorClass{};
};

// Built on the first call; the same object afterwards.
const TwinConstants& twin_constants();

}  // namespace twinning
