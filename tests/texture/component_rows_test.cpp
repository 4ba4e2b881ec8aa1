// The rows of the component table: the twin orientations distinct under the symmetry, their
// names and centres, the Miller indices of known orientations, the nearest-centre rule, the
// --component text, and the bootstrap's intervals.
#include "texture/component_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "texture/box_angles.h"
#include "texture/component_bootstrap.h"
#include "texture/odf.h"
#include "texture/texture_components.h"

namespace {

using texture::ComponentRow;

TEST(ComponentRows, EachDistinctTwinOrientationIsARowNamedByItsMillerIndices) {
  const std::vector<ComponentRow> rows = texture::nearest_component_rows({});
  const struct {
    const char* name;
    kernel::BungeAngles angles;
  } expected[] = {
      {"Cube", {0, 0, 0}},
      {"Goss", {0, 45, 0}},
      {"Brass", {35.26, 45, 0}},
      {"Copper", {90, 35.26, 45}},
      {"S", {58.98, 36.70, 63.43}},
      {"Rotated cube", {45, 0, 0}},
      {"Cube twin 1 {221}<122>", {45, 70.53, 45}},
      {"Goss twin 1 {411}<122>", {90, 19.47, 45}},
      {"Goss twin 2 {110}<221>", {19.47, 90, 45}},
      {"Brass twin 1 {411}<217>", {54.74, 19.47, 45}},
      {"Brass twin 2 {110}<552>", {15.79, 90, 45}},
      {"Copper twin 1 {552}<115>", {90, 74.21, 45}},
      {"Copper twin 2 {721}<115>", {39.23, 17.72, 63.43}},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].name, expected[k].name);
    EXPECT_NEAR(rows[k].angles.phi1, expected[k].angles.phi1, 0.01) << rows[k].name;
    EXPECT_NEAR(rows[k].angles.Phi, expected[k].angles.Phi, 0.01) << rows[k].name;
    EXPECT_NEAR(rows[k].angles.phi2, expected[k].angles.phi2, 0.01) << rows[k].name;
    ASSERT_EQ(rows[k].centres.size(), 1u);
  }
  // The printed angles are the centre's: the same orientation under the symmetry.
  for (const ComponentRow& row : rows) {
    const kernel::Quaternion printed = texture::quaternion_of_angles(row.angles);
    double best = 180.0;
    for (const kernel::Quaternion& t : kernel::orthorhombic_sample_rotations()) {
      best = std::min(
          best, kernel::cubic_disorientation_deg(kernel::product(printed, t), row.centres.front()));
    }
    EXPECT_LT(best, 0.01) << row.name;
  }
}

// The ideal components' indices, written with the plane's h >= k >= l >= 0 (S's {123}<634> is
// within 1 degree of its rounded angles).
TEST(ComponentRows, MillerIndicesOfTheIdealComponents) {
  const char* expected[] = {"{100}<001>", "{110}<001>", "{110}<112>",
                            "{211}<111>", "{321}<436>", "{100}<011>"};
  const auto& components = texture::texture_components();
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(texture::miller_indices_text(texture::quaternion_of_angles(components[k].angles)),
              expected[k])
        << components[k].name;
  }
  // Far from any small integers: none; two-digit indices are spaced.
  EXPECT_EQ(texture::miller_indices_text(texture::quaternion_of_angles({10.0, 20.0, 30.0})), "");
  const std::vector<ComponentRow> added =
      texture::nearest_component_rows({{"Mine", {10.0, 20.0, 30.0}}});
  EXPECT_EQ(added[6].name, "Mine");
  EXPECT_EQ(added[14].name, "Mine twin 1 {11 9 0}<9 11 1>");
  EXPECT_EQ(added.back().name, "Mine twin 4 (55.37, 60.92, 45.63)");
}

TEST(ComponentRows, ComponentTextIsANameAndThreeAngles) {
  const auto good = texture::parse_component_centre("Dillamore=90,27,45");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->name, "Dillamore");
  EXPECT_EQ(good->angles.Phi, 27.0);
  for (const char* bad : {"=1,2,3", "A", "A=1,2", "A=1,2,3,4", "A=1,,3", "A=1,x,3", "A=1,2,inf"}) {
    EXPECT_FALSE(texture::parse_component_centre(bad)) << bad;
  }
}

TEST(ComponentBootstrap, IntervalsCoverTheFractionAndAreTheSameOnEveryThreadCount) {
  texture::ResampleUnits units;
  for (int i = 0; i < 1000; ++i) {
    units.add_unit(i % 2 == 0 ? 1u : 0u, 1.0);
    units.add_after(2u, 0.5);  // every unit's rows after: half in row 1, half in row 0 or none
    units.add_after(i % 2 == 0 ? 1u : 0u, 0.5);
  }
  const auto one = texture::bootstrap_intervals(units, 2, 400, 5489, 1);
  const auto four = texture::bootstrap_intervals(units, 2, 400, 5489, 4);
  ASSERT_EQ(one.before.size(), 3u);  // two rows and none
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(one.before[k].low, four.before[k].low);
    EXPECT_EQ(one.after[k].high, four.after[k].high);
  }
  // 50 % of 1000: the interval about 50 +- 1.96 sqrt(0.25 / 1000), 3.1 points.
  EXPECT_NEAR(one.before[0].low, 46.9, 0.8);
  EXPECT_NEAR(one.before[0].high, 53.1, 0.8);
  EXPECT_EQ(one.after[1].low, 50.0);  // every resample has half its weight in row 1
  EXPECT_EQ(one.after[1].high, 50.0);
  EXPECT_EQ(one.before[1].high, 0.0);
  const auto other = texture::bootstrap_intervals(units, 2, 400, 7, 1);
  EXPECT_NE(other.before[0].low, one.before[0].low);
}

}  // namespace
