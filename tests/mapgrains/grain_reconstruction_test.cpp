// Grains of small maps made in memory: two grains, a twin lamella ending inside one of them, a
// small grain and a point not indexed, on a square and a hexagonal grid; the mean orientation
// and deviation of noisy grains against the noise made; the same bits on any thread count.
#include "mapgrains/grain_reconstruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "map_fixtures.h"
#include "mapgrains/misorientation.h"
#include "mapgrains/twin_families.h"

namespace {

using kernel::Quaternion;
using mapfixtures::rotation_deg;
using maps::GridKind;

const Quaternion kA = rotation_deg(20.0, 1, 0, 0.3);
const Quaternion kB = kernel::product(rotation_deg(35.0, 1, 2, 3), kA);
const Quaternion kSmall = rotation_deg(25.0, 0, 1, 0);
constexpr int kTwinPlane = 2;

// 30 x 16 points: A on columns 0..14, B on 15..29; A's twin on plane 2 on rows 6..8, columns
// 3..10; a two-point grain in B at row 3, columns 20..21; point (1, 1) not indexed.
Quaternion fixture_point(int c, int r) {
  if (c == 1 && r == 1) return mapfixtures::kNotIndexed;
  if (r == 3 && (c == 20 || c == 21)) return kSmall;
  if (c >= 15) return kB;
  if (r >= 6 && r <= 8 && c >= 3 && c <= 10) return mapgrains::twin_on_plane(kA, kTwinPlane);
  return kA;
}

mapgrains::GrainMap grains_of(const maps::PointMap& map, int threads = 1) {
  mapgrains::GrainOptions options;
  options.threads = threads;
  const std::vector<Quaternion> q = mapgrains::point_orientations(map, threads);
  return mapgrains::reconstruct_grains(map, mapgrains::map_grid(map), q, options);
}

TEST(GrainReconstruction, FindsGrainsTwinLamellaAndSmallGrainOnEitherGrid) {
  for (const GridKind kind : {GridKind::square, GridKind::hexagonal}) {
    const maps::PointMap map = mapfixtures::grid_map(30, 16, kind, fixture_point);
    const mapgrains::GrainMap grains = grains_of(map);
    ASSERT_EQ(grains.grains.size(), 3u);  // A, B, the twin: in the order of their first points
    EXPECT_EQ(grains.grains[0].points, 15 * 16 - 24 - 1);
    EXPECT_EQ(grains.grains[1].points, 15 * 16 - 2);
    EXPECT_EQ(grains.grains[2].points, 24);
    EXPECT_EQ(grains.smallGrains, 1);
    EXPECT_EQ(grains.smallGrainPoints, 2);
    EXPECT_EQ(grains.grainPoints, 30 * 16 - 1);
    EXPECT_EQ(grains.grainOfPoint[30 * 6 + 3], 2);  // row 6, column 3
    EXPECT_EQ(grains.grainOfPoint[31], mapgrains::kNotGrainPoint);
    EXPECT_EQ(grains.grainOfPoint[3 * 30 + 20], mapgrains::kSmallGrainPoint);
    EXPECT_LT(kernel::cubic_disorientation_deg(grains.grains[0].mean, kA), 1e-5);
    EXPECT_LT(kernel::cubic_disorientation_deg(grains.grains[1].mean, kB), 1e-5);
    EXPECT_NEAR(grains.grains[2].area, 24 * map.xStep * map.yStep, 1e-9);

    const mapgrains::TwinFamilies families =
        mapgrains::twin_families(grains, mapgrains::kBrandonSigma3Deg, mapgrains::Loading{});
    EXPECT_EQ(families.roleOfGrain[0], mapgrains::GrainRole::parent);
    EXPECT_EQ(families.roleOfGrain[1], mapgrains::GrainRole::alone);
    EXPECT_EQ(families.roleOfGrain[2], mapgrains::GrainRole::twin);
    ASSERT_EQ(families.twins.size(), 1u);
    EXPECT_EQ(families.twins[0].plane, kTwinPlane);
    EXPECT_EQ(families.twins[0].parent, 0);
    if (kind == GridKind::square) {
      // The lamella's 22 unit sides are Σ3; with A | B (16) and the small grain's 6, 44 in all.
      EXPECT_DOUBLE_EQ(grains.sigma3Length, 22.0);
      EXPECT_DOUBLE_EQ(grains.boundaryLength, 44.0);
    } else {
      EXPECT_GT(grains.sigma3Length, 0.0);
    }
  }
}

// Each point turned by a rotation vector of independent normal components (sigma degrees):
// angles then follow the chi distribution of three degrees of freedom, mean sigma sqrt(8 / pi).
TEST(GrainReconstruction, MeanAndDeviationOfNoisyGrainsAndTheSameBitsOnAnyThreads) {
  std::mt19937 engine(17);
  std::normal_distribution<double> noise(0.0, 1.0);
  const maps::PointMap map = mapfixtures::grid_map(200, 120, GridKind::square, [&](int c, int r) {
    const Quaternion ideal = c < 100 ? kA : kernel::product(kernel::cubic_rotations()[7], kB);
    (void)r;
    const double x = noise(engine), y = noise(engine), z = noise(engine);
    const double angle = std::sqrt(x * x + y * y + z * z);
    return kernel::product(rotation_deg(angle, x, y, z), ideal);
  });
  const mapgrains::GrainMap one = grains_of(map, 1);
  ASSERT_EQ(one.grains.size(), 2u);
  EXPECT_EQ(one.smallGrains, 0);
  EXPECT_LT(kernel::cubic_disorientation_deg(one.grains[0].mean, kA), 0.05);
  EXPECT_LT(kernel::cubic_disorientation_deg(one.grains[1].mean, kB), 0.05);
  for (const mapgrains::Grain& g : one.grains) {
    EXPECT_NEAR(g.meanDeviationDeg, std::sqrt(8.0 / std::numbers::pi), 0.02);
    EXPECT_NEAR(g.y, 59.5, 1e-9);
  }
  const mapgrains::GrainMap four = grains_of(map, 4);
  ASSERT_EQ(four.grains.size(), 2u);
  for (std::size_t g = 0; g < 2; ++g) {
    const mapgrains::Grain &a = one.grains[g], &b = four.grains[g];
    const double first[] = {a.mean.w, a.mean.x, a.mean.y, a.mean.z, a.meanDeviationDeg, a.x, a.y};
    const double second[] = {b.mean.w, b.mean.x, b.mean.y, b.mean.z, b.meanDeviationDeg, b.x, b.y};
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
  }
  EXPECT_EQ(one.grainOfPoint, four.grainOfPoint);
}

}  // namespace
