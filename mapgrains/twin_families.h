// Twin families of a map's grains: grains joined by at least one Σ3 boundary segment; the parent
// of a family is its largest grain by area (the first of them in grain order on a tie). Each
// twin's plane is the {111} it shares with its parent, in the parent's axes, ranked among the
// parent's four planes by their driving force under the loading.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kernel/types.h"
#include "mapgrains/grain_reconstruction.h"
#include "twinning/loading_code.h"

namespace mapgrains {

// The loading the planes are ranked under: tension or compression along a sample axis (the
// Schmid factor), or a stress tensor in the sample frame RD, TD, ND (the resolved shear stress).
struct Loading {
  twinning::LoadingCode code = twinning::kTension;
  int axis = 1;         // 1 RD, 2 TD, 3 ND
  kernel::Mat3 tensor;  // for code kStressTensor, row by row
};

// A plane's driving force is the largest of its three systems' in the twinning sense, as the
// suite ranks them (twinning::rank_variants): the planes in the order their best systems come.
struct PlaneRanking {
  std::array<double, 4> force{};  // by plane (0..3, the twin-system table's planes)
  std::array<int, 4> rank{};      // by plane, 1..4
  // The ranks of the tie a plane is in (twinning::kTieTolerance of the largest |force|): a
  // plane outside any tie has tiedFirst = tiedLast = rank.
  std::array<int, 4> tiedFirst{}, tiedLast{};
};
PlaneRanking rank_planes(const kernel::BungeAngles& orientation, const Loading& loading);

enum class GrainRole { alone, parent, twin };

struct Twin {
  std::int32_t grain = 0;          // index into GrainMap::grains
  std::int32_t parent = 0;         // index into GrainMap::grains
  int plane = -1;                  // 0..3; -1: not Σ3 to its parent (a twin of a twin)
  double planeDeviationDeg = 0.0;  // of the twin from the parent's twin on that plane
  PlaneRanking parentPlanes;       // the parent's four planes
};

struct TwinFamilies {
  std::vector<std::int32_t> familyOfGrain;  // 1.. for a family of two or more grains, 0 alone
  std::vector<GrainRole> roleOfGrain;
  std::vector<std::int32_t> parentOfGrain;   // the parent of its family (itself for alone/parent)
  std::vector<std::int32_t> parentOfFamily;  // index family - 1
  std::vector<Twin> twins;                   // in grain order
};

// Families from the Σ3 segments of grains, numbered in the order of their first grains; a twin is
// Σ3 to its parent when their mean orientations are within brandonDeg of Σ3.
TwinFamilies twin_families(const GrainMap& grains, double brandonDeg, const Loading& loading);

}  // namespace mapgrains
