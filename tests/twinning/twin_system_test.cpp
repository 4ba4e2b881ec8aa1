// Invariants of the twin-system table and the value of the twinning shear.
// The table is data typed in by hand; these checks catch a wrong sign or a misplaced row.
#include "twinning/twin_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernel/algebra.h"

namespace {

TEST(TwinSystemTable, RowsAreNumberedUnitAndShearInTheirPlane) {
  twinning::TwinSystemTable table;
  twinning::build_twin_systems(table);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(table[k].number, k + 1);
    EXPECT_NEAR(kernel::dot(table[k].h, table[k].h), 1.0, 1e-15);
    EXPECT_NEAR(kernel::dot(table[k].u, table[k].u), 1.0, 1e-15);
    EXPECT_NEAR(kernel::dot(table[k].h, table[k].u), 0.0, 1e-15);
    // (h k l)/sqrt(3) and [u v w]/sqrt(6): every component of h has magnitude 1/sqrt(3).
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(std::fabs(table[k].h.v[i]), 1.0 / std::sqrt(3.0), 1e-15);
  }
}

TEST(TwinSystemTable, ThreeConsecutiveSystemsShareAPlaneAndTheirDirectionsSumToZero) {
  twinning::TwinSystemTable table;
  twinning::build_twin_systems(table);
  for (int plane = 0; plane < 4; ++plane) {
    SCOPED_TRACE(plane + 1);
    const twinning::TwinSystem* rows = &table[3 * plane];
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[1].h.v[i], rows[0].h.v[i]);
      EXPECT_EQ(rows[2].h.v[i], rows[0].h.v[i]);
      EXPECT_NEAR(rows[0].u.v[i] + rows[1].u.v[i] + rows[2].u.v[i], 0.0, 1e-15);
    }
    if (plane > 0) {
      EXPECT_NEAR(kernel::dot(rows[0].h, table[0].h), -1.0 / 3.0, 1e-15);  // four distinct {111}
    }
  }
  // The twinning sense of the first system: [1 1 -2], not its reverse.
  EXPECT_LT(table[0].u.v[2], 0.0);
  EXPECT_GT(table[0].u.v[0], 0.0);
}

TEST(TwinningShear, IsOneOverTheRootOfTwo) {
  // 1/sqrt(2.0) is one unit in the last place below sqrt(0.5).
  EXPECT_EQ(twinning::twinning_shear(), 0.7071067811865475);
  EXPECT_LT(twinning::twinning_shear(), std::sqrt(0.5));
}

}  // namespace
