// The Σ3 deviation against misorientations whose distance from Σ3 scipy gives (the smallest
// angle of s1 m s2 R^-1 over the cube's rotations), and the twin plane found back.
#include "mapgrains/misorientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "map_fixtures.h"
#include "tests/support/random_quaternion.h"

namespace {

using kernel::Quaternion;
using mapfixtures::rotation_deg;
using test_support::random_quaternion;

TEST(Sigma3Deviation, MatchesTheDistancesOfKnownMisorientations) {
  struct Case {
    double angle, x, y, z, deviation;
  };
  const Case cases[] = {
      {60.0, 1, 1, 1, 0.0},
      {180.0, 1, 1, 1, 0.0},
      {180.0, 1, 1, 2, 0.0},
      {std::acos(1.0 / 3.0) * 180.0 / std::numbers::pi, 1, 1, 0, 0.0},
      {60.0, 1, 1, 0, 10.528779365509328},
      {45.0, 1, 0, 0, 48.83031675669113},
      {0.0, 1, 0, 0, 60.0},
  };
  std::mt19937 engine(3);
  for (const Case& c : cases) {
    // m = p q^-1 on a random q, in either order.
    const Quaternion q = random_quaternion(engine);
    const Quaternion p = kernel::product(rotation_deg(c.angle, c.x, c.y, c.z), q);
    EXPECT_NEAR(mapgrains::sigma3_deviation_deg(p, q), c.deviation, 1e-6) << c.angle << " " << c.x;
    EXPECT_NEAR(mapgrains::sigma3_deviation_deg(q, p), c.deviation, 1e-6) << c.angle << " " << c.x;
  }
}

TEST(TwinPlane, TheTwinOnEachPlaneIsSigma3AndFoundOnItsPlaneUnderNoise) {
  std::mt19937 engine(5);
  std::normal_distribution<double> noise(0.0, 1.0);
  for (int i = 0; i < 50; ++i) {
    const Quaternion parent = random_quaternion(engine);
    for (int plane = 0; plane < 4; ++plane) {
      const Quaternion twin = mapgrains::twin_on_plane(parent, plane);
      EXPECT_NEAR(mapgrains::sigma3_deviation_deg(parent, twin), 0.0, 1e-6);
      // 2 degrees about a random axis, and the twin given in another of its symmetric frames.
      const Quaternion turned = kernel::product(
          kernel::cubic_rotations()[static_cast<std::size_t>(i % 24)],
          kernel::product(twin, rotation_deg(2.0, noise(engine), noise(engine), noise(engine))));
      const mapgrains::TwinPlaneMatch match = mapgrains::nearest_twin_plane(parent, turned);
      EXPECT_EQ(match.plane, plane);
      EXPECT_NEAR(match.deviationDeg, 2.0, 1e-6);
      EXPECT_NEAR(mapgrains::sigma3_deviation_deg(parent, turned), 2.0, 1e-6);
    }
  }
}

TEST(SymmetricFrame, BringsAnEquivalentNextToTheReference) {
  std::mt19937 engine(9);
  for (int i = 0; i < 100; ++i) {
    const Quaternion q = random_quaternion(engine);
    const Quaternion near = kernel::product(q, rotation_deg(3.0, 1, 2, 3));
    const Quaternion far =
        kernel::product(kernel::cubic_rotations()[static_cast<std::size_t>(1 + i % 23)], near);
    const Quaternion framed = mapgrains::in_frame_of(far, q);
    EXPECT_GT(kernel::dot4(framed, q), std::cos(1.6 * std::numbers::pi / 180.0));
  }
}

}  // namespace
