// Twin families and the ranking of twin planes. The driving forces and their order are the
// twinning library's, on the parent's matrix as texpole forms a listed grain's (bunge_matrix).
#include "mapgrains/twin_families.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kernel/algebra.h"
#include "twinning/driving_force.h"
#include "twinning/ranking_stress.h"
#include "twinning/tie_share.h"
#include "twinning/twin_constants.h"
#include "twinning/variant_order.h"

namespace mapgrains {
namespace {

// Mat3::at counts from 1. For a rotation matrix the transpose is the inverse, which the tensor's
// change of axes relies on.
kernel::Mat3 transpose(const kernel::Mat3& m) {
  kernel::Mat3 t;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) t.at(i, j) = m.at(j, i);
  }
  return t;
}

// Root of i's set in the union-find forest, where a root is its own parent. Each step points the
// entry at its grandparent, which shortens later walks: with 5 -> 3 -> 1, a call for 5 leaves 5 ->
// 1 and returns 1.
std::int32_t find_root(std::vector<std::int32_t>& parent, std::int32_t i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    std::int32_t& up = parent[static_cast<std::size_t>(i)];
    up = parent[static_cast<std::size_t>(up)];
    i = up;
  }
  return i;
}

}  // namespace

// Computes the force of all 12 systems, takes the library's order of them, and reduces both to
// four planes. Forces are indexed by system number, not by place in the order; systems 3k to 3k +
// 2 lie on plane k.
PlaneRanking rank_planes(const kernel::BungeAngles& orientation, const Loading& loading) {
  const twinning::TwinConstants& c = twinning::twin_constants();
  const kernel::Mat3 g = kernel::bunge_matrix(orientation);
  std::array<double, 12> forces{};
  twinning::VariantOrder order{};
  if (loading.code == twinning::kStressTensor) {
    // The tensor in crystal axes, g T g^T, at the ranking's scale.
    const twinning::RankingStress scaled = twinning::ranking_stress(loading.tensor);
    const kernel::Mat3 S =
        kernel::matrix_matrix(kernel::matrix_matrix(g, scaled.tensor), transpose(g));
    kernel::Vec3 unused{{1.0, 0.0, 0.0}};
    twinning::rank_variants(order, unused, S, loading.code);
    for (int k = 0; k < 12; ++k) {
      forces[static_cast<std::size_t>(k)] =
          twinning::typed_scale_stress(twinning::resolved_shear_stress(S, c.h[k], c.u[k]), scaled);
    }
  } else {
    // The crystal components of the loading axis: column `axis` of g (-0 made +0).
    const int j = loading.axis;
    kernel::Vec3 a{{g.at(1, j) + 0.0, g.at(2, j) + 0.0, g.at(3, j) + 0.0}};
    twinning::rank_variants(order, a, kernel::identity_matrix(), loading.code);
    for (int k = 0; k < 12; ++k) {
      forces[static_cast<std::size_t>(k)] =
          twinning::schmid_factor(a, c.h[k], c.u[k], loading.code);
    }
  }

  PlaneRanking ranking;
  std::array<int, 4> planeOfRank{};
  int next = 1;
  // A plane takes its rank and force from the first of its systems to come in the order; rank 0
  // marks a plane not met yet. An order starting 7, 6, 1 gives plane 2 rank 1, skips system 6 as
  // the same plane, and gives plane 0 rank 2.
  for (int n = 0; n < 12 && next <= 4; ++n) {
    const int system = order[static_cast<std::size_t>(n)];
    const auto plane = static_cast<std::size_t>(system / 3);
    if (ranking.rank[plane] != 0) continue;
    ranking.rank[plane] = next;
    ranking.force[plane] = forces[static_cast<std::size_t>(system)];
    planeOfRank[static_cast<std::size_t>(next - 1)] = static_cast<int>(plane);
    ++next;
  }
  // The tolerance scales with the largest magnitude over all 12 systems, not just the four kept
  // forces. When every force is zero it is zero too, and the <= below still ties all four planes.
  double largest = 0.0;
  for (const double force : forces) largest = std::max(largest, std::fabs(force));
  const double tolerance = twinning::kTieTolerance * largest;
  int first = 0;
  // Ties are chained between neighbours in rank, so the ends of a tie may differ by more than the
  // tolerance. With tolerance 1, forces 10, 9.5, 8.7 and 3 tie ranks 1 to 3 and leave rank 4
  // alone.
  while (first < 4) {
    int end = first + 1;
    while (
        end < 4 &&
        ranking.force[static_cast<std::size_t>(planeOfRank[static_cast<std::size_t>(end - 1)])] -
                ranking
                    .force[static_cast<std::size_t>(planeOfRank[static_cast<std::size_t>(end)])] <=
            tolerance) {
      ++end;
    }
    for (int r = first; r < end; ++r) {
      const auto plane = static_cast<std::size_t>(planeOfRank[static_cast<std::size_t>(r)]);
      ranking.tiedFirst[plane] = first + 1;
      // The exclusive, zero-based end equals the last rank of the tie counted from 1.
      ranking.tiedLast[plane] = end;
    }
    first = end;
  }
  return ranking;
}

// Joins grains across Σ3 segments, numbers the families, finds each one's largest grain, assigns
// roles, and then matches each twin to a plane of its parent. The passes are separate because each
// needs the previous one finished for all grains.
TwinFamilies twin_families(const GrainMap& grains, double brandonDeg, const Loading& loading) {
  const std::size_t count = grains.grains.size();
  std::vector<std::int32_t> parent(count);
  std::iota(parent.begin(), parent.end(), 0);
  for (const BoundarySegment& segment : grains.boundaries) {
    if (!segment.sigma3) continue;
    const std::int32_t ga = grains.grainOfPoint[static_cast<std::size_t>(segment.a)];
    const std::int32_t gb = grains.grainOfPoint[static_cast<std::size_t>(segment.b)];
    // A point outside every grain has a negative index and cannot join anything.
    if (ga < 0 || gb < 0) continue;
    const std::int32_t ra = find_root(parent, ga), rb = find_root(parent, gb);
    // The smaller index stays the root, so a root is always the first grain of its set. The
    // numbering below depends on this.
    if (ra != rb) parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
  }

  TwinFamilies families;
  families.familyOfGrain.assign(count, 0);
  families.roleOfGrain.assign(count, GrainRole::alone);
  families.parentOfGrain.resize(count);
  std::iota(families.parentOfGrain.begin(), families.parentOfGrain.end(), 0);
  // Members per root; a root is its family's first grain, so families come in that order.
  std::vector<std::int32_t> members(count, 0);
  for (std::size_t g = 0; g < count; ++g)
    ++members[static_cast<std::size_t>(find_root(parent, static_cast<std::int32_t>(g)))];
  std::vector<std::int32_t> familyOfRoot(count, 0);
  std::vector<std::int32_t> largest(count, -1);
  for (std::size_t g = 0; g < count; ++g) {
    const auto root = static_cast<std::size_t>(find_root(parent, static_cast<std::int32_t>(g)));
    if (members[root] < 2) continue;
    if (familyOfRoot[root] == 0) {
      // The -1 holds the family's place until its largest grain is known. The size after the push
      // is the family's number, counted from 1, which leaves 0 to mean none.
      families.parentOfFamily.push_back(-1);
      familyOfRoot[root] = static_cast<std::int32_t>(families.parentOfFamily.size());
    }
    families.familyOfGrain[g] = familyOfRoot[root];
    std::int32_t& best = largest[root];
    // The strict comparison of point counts keeps the earlier grain when two are equal.
    if (best < 0 ||
        grains.grains[g].points > grains.grains[static_cast<std::size_t>(best)].points) {
      best = static_cast<std::int32_t>(g);
    }
  }
  // The parent can come after other members in grain order, so roles wait until the pass above has
  // seen every grain.
  for (std::size_t g = 0; g < count; ++g) {
    const auto root = static_cast<std::size_t>(find_root(parent, static_cast<std::int32_t>(g)));
    if (members[root] < 2) continue;
    const std::int32_t p = largest[root];
    families.parentOfFamily[static_cast<std::size_t>(familyOfRoot[root] - 1)] = p;
    families.parentOfGrain[g] = p;
    families.roleOfGrain[g] =
        static_cast<std::int32_t>(g) == p ? GrainRole::parent : GrainRole::twin;
  }

  // Planes are ranked once per parent, when its first twin comes up, and reused for its other
  // twins.
  std::vector<PlaneRanking> planesOfParent(count);
  std::vector<bool> ranked(count, false);
  for (std::size_t g = 0; g < count; ++g) {
    if (families.roleOfGrain[g] != GrainRole::twin) continue;
    const std::int32_t p = families.parentOfGrain[g];
    const Grain& parentGrain = grains.grains[static_cast<std::size_t>(p)];
    if (!ranked[static_cast<std::size_t>(p)]) {
      planesOfParent[static_cast<std::size_t>(p)] = rank_planes(parentGrain.angles, loading);
      ranked[static_cast<std::size_t>(p)] = true;
    }
    Twin twin;
    twin.grain = static_cast<std::int32_t>(g);
    twin.parent = p;
    const TwinPlaneMatch match = nearest_twin_plane(parentGrain.mean, grains.grains[g].mean);
    twin.planeDeviationDeg = match.deviationDeg;
    // A family member may be joined only through another twin and so lie far from Σ3 to the
    // parent. With brandonDeg 8.66, a deviation of 3 keeps the plane and 12 gives -1; the
    // deviation is stored in both cases.
    twin.plane = match.deviationDeg <= brandonDeg ? match.plane : -1;
    twin.parentPlanes = planesOfParent[static_cast<std::size_t>(p)];
    families.twins.push_back(twin);
  }
  return families;
}

}  // namespace mapgrains
