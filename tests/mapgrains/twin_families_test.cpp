// Twin families, the parent rule, twins of twins, the ranking of the parent's planes and the
// parent texture, on maps made in memory.
#include "mapgrains/twin_families.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kernel/algebra.h"
#include "map_fixtures.h"
#include "mapgrains/map_statistics.h"
#include "mapgrains/parent_texture.h"

namespace {

using kernel::Quaternion;
using mapfixtures::rotation_deg;
using maps::GridKind;

const Quaternion kA = rotation_deg(33.0, 1, 0.2, 0.7);

mapgrains::GrainMap grains_of(const maps::PointMap& map) {
  const std::vector<Quaternion> q = mapgrains::point_orientations(map, 1);
  return mapgrains::reconstruct_grains(map, mapgrains::map_grid(map), q, mapgrains::GrainOptions{});
}

TEST(TwinFamilies, ParentIsTheLargestAndATwinOfATwinHasNoPlane) {
  // 20 x 20 points of A; a band T1, A's twin on plane 0, over rows 5..bandEnd; in T1, T2, T1's
  // twin on plane 1, at rows 8..9, columns 6..12 (Σ9 to A, so not Σ3).
  const Quaternion t1 = mapgrains::twin_on_plane(kA, 0);
  const Quaternion t2 = mapgrains::twin_on_plane(t1, 1);
  struct Case {
    int bandFirst, bandEnd, bandFirstColumn;
    int parent;  // grain index
  };
  // A first and largest; then the band first (row 0) and larger than A.
  const Case cases[] = {{5, 12, 3, 0}, {0, 13, 0, 0}};
  for (const Case& c : cases) {
    const maps::PointMap map = mapfixtures::grid_map(20, 20, GridKind::square, [&](int x, int y) {
      if (y >= 8 && y <= 9 && x >= 6 && x <= 12) return t2;
      if (y >= c.bandFirst && y <= c.bandEnd && x >= c.bandFirstColumn && x <= 16) return t1;
      return kA;
    });
    const mapgrains::GrainMap grains = grains_of(map);
    ASSERT_EQ(grains.grains.size(), 3u);
    const mapgrains::TwinFamilies f =
        mapgrains::twin_families(grains, mapgrains::kBrandonSigma3Deg, mapgrains::Loading{});
    ASSERT_EQ(f.parentOfFamily.size(), 1u);
    EXPECT_EQ(f.parentOfFamily[0], c.parent);
    const bool bandIsParent = c.bandFirst == 0;
    // Grain 0 holds point 0: A, or the band when it starts at row 0; T2 is grain 2 either way.
    EXPECT_EQ(f.roleOfGrain[0], mapgrains::GrainRole::parent);
    ASSERT_EQ(f.twins.size(), 2u);
    EXPECT_EQ(f.twins[0].plane, 0);  // A and T1 share plane 0 of either
    EXPECT_EQ(f.twins[1].grain, 2);
    EXPECT_EQ(f.twins[1].plane, bandIsParent ? 1 : -1);

    const auto folded = mapgrains::parent_texture(grains, f, false);
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_DOUBLE_EQ(folded[0].weight, 400.0);
    EXPECT_EQ(folded[0].members, 3);
    EXPECT_EQ(folded[0].grain, c.parent);
    const auto asIs = mapgrains::parent_texture(grains, f, true);
    ASSERT_EQ(asIs.size(), 3u);
    EXPECT_DOUBLE_EQ(asIs[0].weight + asIs[1].weight + asIs[2].weight, 400.0);
  }
}

TEST(PlaneRanking, CubeUnderTensionTiesItsFourPlanes) {
  const mapgrains::PlaneRanking r =
      mapgrains::rank_planes(kernel::BungeAngles{}, mapgrains::Loading{});
  for (int p = 0; p < 4; ++p) {
    EXPECT_NEAR(r.force[static_cast<std::size_t>(p)], 1.0 / std::sqrt(18.0), 1e-12);
    EXPECT_EQ(r.tiedFirst[static_cast<std::size_t>(p)], 1);
    EXPECT_EQ(r.tiedLast[static_cast<std::size_t>(p)], 4);
  }
  std::array<int, 4> ranks = r.rank;
  std::sort(ranks.begin(), ranks.end());
  EXPECT_EQ(ranks, (std::array<int, 4>{1, 2, 3, 4}));
}

// Tension along TD of g M, M e2 = e1, is tension along RD of g; a uniaxial tensor along RD
// resolves on each system the Schmid factor of tension along RD.
TEST(PlaneRanking, AxisAndTensorFollowTheSampleFrame) {
  std::mt19937 engine(21);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  const kernel::Mat3 M{{0, 1, 0, -1, 0, 0, 0, 0, 1}};
  for (int i = 0; i < 100; ++i) {
    const kernel::BungeAngles g{angle(engine), angle(engine) / 2.0, angle(engine)};
    for (const twinning::LoadingCode code : {twinning::kTension, twinning::kCompression}) {
      mapgrains::Loading rd;
      rd.code = code;
      const mapgrains::PlaneRanking byRd = mapgrains::rank_planes(g, rd);
      mapgrains::Loading td = rd;
      td.axis = 2;
      const kernel::BungeAngles turned =
          kernel::bunge_angles(kernel::matrix_matrix(kernel::bunge_matrix(g), M));
      const mapgrains::PlaneRanking byTd = mapgrains::rank_planes(turned, td);
      mapgrains::Loading tensor;
      tensor.code = twinning::kStressTensor;
      tensor.tensor.at(1, 1) = static_cast<double>(code) * 1e-200;  // any scale ranks alike
      const mapgrains::PlaneRanking byTensor = mapgrains::rank_planes(g, tensor);
      for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_EQ(byTd.rank[p], byRd.rank[p]);
        EXPECT_NEAR(byTd.force[p], byRd.force[p], 1e-9);
        EXPECT_EQ(byTensor.rank[p], byRd.rank[p]);
        EXPECT_NEAR(byTensor.force[p] * 1e200, byRd.force[p], 1e-9);
      }
    }
  }
}

}  // namespace

namespace {

// A twin of a cube-oriented parent under tension along RD: its four planes tie, so the twin
// counts a quarter to each rank, by number and by area.
TEST(TwinStatistics, ATwinOnTiedPlanesCountsToEachRankOfTheTie) {
  const Quaternion cube{};
  const Quaternion twin = mapgrains::twin_on_plane(cube, 2);
  const maps::PointMap map = mapfixtures::grid_map(20, 12, GridKind::square, [&](int x, int y) {
    return y >= 4 && y <= 6 && x >= 5 && x <= 14 ? twin : cube;
  });
  const mapgrains::GrainMap grains = grains_of(map);
  const mapgrains::TwinFamilies f =
      mapgrains::twin_families(grains, mapgrains::kBrandonSigma3Deg, mapgrains::Loading{});
  ASSERT_EQ(f.twins.size(), 1u);
  const mapgrains::TwinStatistics s = mapgrains::twin_statistics(grains, f);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(s.numberShare[k], 0.25);
    EXPECT_DOUBLE_EQ(s.areaShare[k], 0.25);
  }
  EXPECT_NEAR(s.meanTwinForce, 1.0 / std::sqrt(18.0), 1e-12);
  EXPECT_NEAR(s.twinAreaFraction, 30.0 / 240.0, 1e-12);
}

}  // namespace
