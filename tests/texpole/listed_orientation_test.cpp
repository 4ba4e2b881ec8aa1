// A listed grain of --grains as the grain loop takes it: its RD and ND directions, unrotated.
#include "texpole/listed_orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/angles.h"
#include "kernel/bit_pattern.h"
#include "kernel/orientation.h"

namespace texpole {
namespace {

using maps::ListedGrain;

TEST(TexpoleGrainList, ListedGrainIsItsRdAndNdUnrotated) {
  // Copper as this program writes it, d = [1 1 -1] along RD and n = (1 1 2) along ND, is
  // (270, 35.26439, 45) in Bunge angles.
  ListedGrain copper;
  copper.angles = {270.0, std::atan(std::sqrt(0.5)) * kernel::kDegreesPerRadian, 45.0};
  kernel::Vec3 d, n, y;
  kernel::Mat3 R;
  listed_orientation(copper, d, n, R, y);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(d.v[i], (i < 2 ? 1.0 : -1.0) / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(n.v[i], (i < 2 ? 1.0 : 2.0) / std::sqrt(6.0), 1e-15);
    EXPECT_TRUE(kernel::same_bits(&y.v[i], &d.v[i], 1));
  }
  EXPECT_TRUE(kernel::same_bits(R, kernel::identity_matrix()));
  // Cube: exactly the component's unit pair, +0 everywhere (the angles' matrix has a -0).
  listed_orientation(ListedGrain{}, d, n, R, y);
  EXPECT_TRUE(kernel::same_bits(d, kernel::Vec3{{1.0, 0.0, 0.0}}));
  EXPECT_TRUE(kernel::same_bits(n, kernel::Vec3{{0.0, 0.0, 1.0}}));
}

}  // namespace
}  // namespace texpole
