// The shape deformation: its elements for system 1 and the shear it describes for all twelve.
#include "twinning/deformation.h"

#include <gtest/gtest.h>

#include "kernel/algebra.h"
#include "twinning/twin_system.h"

namespace {

TEST(Deform, SystemOneIsIdentityPlusOneSixthOfUhT) {
  twinning::TwinSystemTable table;
  twinning::build_twin_systems(table);
  kernel::Mat3 D = twinning::shape_deformation(table[0].h, table[0].u);
  const double expected[9] = {7.0 / 6, 1.0 / 6,  1.0 / 6,  1.0 / 6, 7.0 / 6,
                              1.0 / 6, -1.0 / 3, -1.0 / 3, 2.0 / 3};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(D.a[k], expected[k], 1e-15) << "element " << k + 1;

  const kernel::Vec3 z{{0.0, 0.0, 1.0}};
  kernel::Vec3 image = kernel::matrix_vector(D, z);
  EXPECT_NEAR(image.v[0], 1.0 / 6, 1e-15);
  EXPECT_NEAR(image.v[1], 1.0 / 6, 1e-15);
  EXPECT_NEAR(image.v[2], 2.0 / 3, 1e-15);
}

TEST(Deform, EverySystemFixesItsShearDirectionAndMovesTheNormalAlongIt) {
  // D v = v + s (h . v) u: u is in the plane and stays; h moves by s u. The transposed shear
  // I + s h u^T would fail both.
  twinning::TwinSystemTable table;
  twinning::build_twin_systems(table);
  const double s = twinning::twinning_shear();
  for (const twinning::TwinSystem& system : table) {
    SCOPED_TRACE(system.number);
    kernel::Mat3 D = twinning::shape_deformation(system.h, system.u);
    kernel::Vec3 du, dh;
    du = kernel::matrix_vector(D, system.u);
    dh = kernel::matrix_vector(D, system.h);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(du.v[i], system.u.v[i], 1e-15);
      EXPECT_NEAR(dh.v[i], system.h.v[i] + s * system.u.v[i], 1e-15);
    }
  }
}

}  // namespace
