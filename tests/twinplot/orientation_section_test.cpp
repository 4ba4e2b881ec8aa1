// The sound phi2 = 45 section: every mark is where the symmetry reduction puts the component
// built from its Miller indices; an ideal grain is drawn on its mark; the parts of the file
// that a picture takes.
#include "twinplot/orientation_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "canvas/section_frame.h"
#include "fixture_files.h"
#include "kernel/bunge.h"
#include "orientation_fixtures.h"
#include "picture_scan.h"
#include "runtime/plot_error.h"
#include "texture/euler_reduction.h"
#include "texture/orientations.h"
#include "twinplot/component_points.h"

namespace {

using canvas::SectionFrame;
using canvas::ShapeKind;
using kernel::Mat3;
using kernel::Vec3;
using twinplot_test::FixtureFolder;
using twinplot_test::FixtureRow;
using twinplot_test::ideal_orientation;
using twinplot_test::twin_of;

// One orientation under the id its mark carries in the picture. Ids may repeat: entries that share
// one are different orientations of the same component, and the tests look marks up by id, not by
// position in the list.
struct Component {
  const char* id;
  Mat3 g;
};

// In each pair the first triple is the direction along the sheet's rolling direction and the
// second the sheet plane's normal, so the two must be perpendicular: for copper 1*1 + 1*1 - 1*2 =
// 0. The copper twin is given both by its own indices and by twinning copper, and the Goss twin by
// two twin planes, so the marks are checked against the twinning operation as well as against
// indices.
std::vector<Component> components_from_miller_indices() {
  const Mat3 goss = ideal_orientation({{1, 0, 0}}, {{0, 1, 1}});
  const Mat3 copper = ideal_orientation({{1, 1, -1}}, {{1, 1, 2}});
  return {
      {"cube", ideal_orientation({{1, 0, 0}}, {{0, 0, 1}})},
      {"rotated-cube", ideal_orientation({{1, 1, 0}}, {{0, 0, 1}})},
      {"goss", goss},
      {"brass", ideal_orientation({{2, -1, 1}}, {{0, 1, 1}})},
      {"copper", copper},
      {"copper-twin", ideal_orientation({{1, 1, -5}}, {{5, 5, 2}})},
      {"copper-twin", twin_of(copper, {{1, 1, 1}})},
      {"goss-twin", twin_of(goss, {{1, 1, 1}})},
      {"goss-twin", twin_of(goss, {{1, -1, 1}})},
      {"cube-twin", ideal_orientation({{-1, 2, 2}}, {{2, 2, -1}})},
  };
}

// Reads the folder's file afresh on each call, so a test may draw several choices from one file. A
// PlotError from the reading or the building passes through to the test.
canvas::Picture draw(const FixtureFolder& folder, texture::TexturePart choice = {}) {
  const auto orientations = texture::read_orientations(folder / "ORIENTATIONS.TXT");
  return twinplot::draw_orientation_section(
      twinplot::build_orientation_section(orientations, choice));
}

TEST(TwinplotSection45, EachMarkIsWhereItsComponentReducesTo) {
  FixtureFolder folder;
  std::vector<FixtureRow> rows;
  const auto components = components_from_miller_indices();
  for (std::size_t i = 0; i < components.size(); ++i) {
    // Grain numbers start at 1 because the reader refuses grain 0. Each component is a grain of
    // its own, variant 0, so its points are later found under the matrix tag.
    rows.push_back({static_cast<int>(i) + 1, 0, 1.0, components[i].g});
  }
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
  const canvas::Picture picture = draw(folder);
  // A mark is drawn as a rectangle placed by its corner, so half its width and height are added to
  // get the centre, which is what has to agree with the computed point.
  const auto marksOf = [&](const char* id) {
    std::vector<std::array<double, 2>> centres;
    for (const auto* mark : canvas::select(picture, ShapeKind::rect, {"component", id})) {
      centres.push_back({mark->x + mark->width / 2.0, mark->y + mark->height / 2.0});
    }
    return centres;
  };
  const auto grains = twinplot_test::marker_points(picture, {"grain", "matrix"});
  for (const Component& c : components) {
    SCOPED_TRACE(c.id);
    const auto copies = twinplot::section_45_copies(c.g);
    // Without this check a component with no copy in the section would pass, since the loop below
    // would have nothing to compare.
    ASSERT_FALSE(copies.empty()) << "the component lies in the section";
    for (const auto& copy : copies) {
      // The copy's phi1 and Phi in degrees are turned into page coordinates, so the comparisons
      // below, with their 0.05 tolerance, are made in page units on what was really drawn.
      const double x = SectionFrame::page_x(copy[0]);
      const double y = SectionFrame::page_y(copy[1]);
      bool marked = false;
      for (const auto& centre : marksOf(c.id)) {
        marked = marked || (std::fabs(centre[0] - x) < 0.05 && std::fabs(centre[1] - y) < 0.05);
      }
      EXPECT_TRUE(marked) << "no mark at (" << copy[0] << ", " << copy[1] << ")";
      bool drawn = false;
      for (const auto& p : grains) {
        drawn = drawn || (std::fabs(p[0] - x) < 0.05 && std::fabs(p[1] - y) < 0.05);
      }
      EXPECT_TRUE(drawn) << "the ideal grain is not drawn on its mark";
    }
  }
  // Every mark stands for an orientation of its component: Cube's one point (45, 0), and the
  // rotated cube's two corners (0, 0) and (90, 0) are one orientation.
  for (const canvas::SectionPoint& mark : twinplot::section45_component_points()) {
    // The loop above finds a missing mark but not a surplus one; this one goes the other way, from
    // each mark back to a component.
    SCOPED_TRACE(mark.id);
    // The mark's angles go through the reduction again instead of being compared as they stand,
    // because symmetry can give one orientation several points in the section. Sharing a single
    // copy within 0.01 degrees is enough.
    const auto atMark =
        twinplot::section_45_copies(kernel::bunge_matrix({mark.phi1, mark.Phi, 45.0}));
    bool matched = false;
    for (const Component& c : components) {
      // All entries with the mark's id are tried and one match suffices. A mark whose id is not in
      // the list leaves matched false and fails.
      if (std::string(c.id) != mark.id) continue;
      for (const auto& a : twinplot::section_45_copies(c.g)) {
        for (const auto& b : atMark) {
          matched = matched || (std::fabs(a[0] - b[0]) < 0.01 && std::fabs(a[1] - b[1]) < 0.01);
        }
      }
    }
    EXPECT_TRUE(matched) << "(" << mark.phi1 << ", " << mark.Phi << ")";
  }
}

TEST(TwinplotSection45, TheChoiceTakesItsRowsAndWeights) {
  FixtureFolder folder;
  const Mat3 goss = ideal_orientation({{1, 0, 0}}, {{0, 1, 1}});
  // One grain split by volume: 0.7 matrix, 0.3 variant 1 and nothing in variant 2. The zero row is
  // what tells the weighted and unweighted choices apart.
  std::vector<FixtureRow> rows = {{1, 0, 0.7, goss},
                                  {1, 1, 0.3, twin_of(goss, {{1, 1, 1}})},
                                  {1, 2, 0.0, twin_of(goss, {{1, -1, 1}})}};
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
  using texture::PartKind;

  const canvas::Picture weighted = draw(folder);
  EXPECT_EQ(twinplot_test::marker_points(weighted, {"grain", "matrix"}).size(), 1u);
  EXPECT_EQ(twinplot_test::marker_points(weighted, {"grain", "variant-01"}).size(), 1u);
  EXPECT_TRUE(twinplot_test::marker_points(weighted, {"grain", "variant-02"}).empty())
      << "a variant without volume is left out";
  const auto* grain = canvas::select(weighted, ShapeKind::markers, {"matrix"}).at(0);
  const auto* twin = canvas::select(weighted, ShapeKind::markers, {"variant-01"}).at(0);
  // Area in proportion to volume makes the radius go with the square root: sqrt(0.3 / 0.7) is
  // about 0.65, whereas radii in proportion to volume would give 0.43, far outside the tolerance.
  EXPECT_NEAR(twin->r / grain->r, std::sqrt(0.3 / 0.7), 0.02) << "area by volume";

  const canvas::Picture twins = draw(folder, {PartKind::twins, 0});
  EXPECT_TRUE(twinplot_test::marker_points(twins, {"grain", "matrix"}).empty());
  EXPECT_EQ(twinplot_test::marker_points(twins, {"grain", "variant-01"}).size(), 1u);
  // The only row of variant 2 weighs zero, so the weighted choice has nothing left to draw, which
  // is an error and not an empty picture.
  EXPECT_THROW(draw(folder, {PartKind::variant, 2}), runtime::PlotError)
      << "variant 2 carries no volume";
  // The third field turns the weights off, so the row with zero volume now counts like any other.
  const canvas::Picture second = draw(folder, {PartKind::variant, 2, true});
  EXPECT_TRUE(twinplot_test::marker_points(second, {"grain", "matrix"}).empty());
  EXPECT_FALSE(twinplot_test::marker_points(second, {"grain", "variant-02"}).empty())
      << "--variant 2 --unweighted counts the variant though it carries no volume";
  // Variant 3 has no row at all, so leaving the weights out cannot help and the choice is still
  // refused.
  EXPECT_THROW(draw(folder, {PartKind::variant, 3, true}), runtime::PlotError);
}

TEST(TwinplotSection45, BadRowsAreNamed) {
  FixtureFolder folder;
  // Each row breaks one rule: seven columns where eight are needed, variant 13 out of range though
  // whole, grain 0, and a word in the weight column.
  const std::pair<std::string, const char*> cases[] = {
      {"       1   0   0   0.000000  1.000000  0.0  0.0", "only 7 columns"},
      {"       1  13   0   0.000000  1.000000  0.0  0.0  0.0", "variant must be a whole number"},
      {"       0   0   0   0.000000  1.000000  0.0  0.0  0.0", "grain number"},
      {"       1   0   0   0.000000  x  0.0  0.0  0.0", "'x' is not a number"},
  };
  for (const auto& [line, reason] : cases) {
    folder.write("ORIENTATIONS.TXT", {"# grain variant system force weight phi1 Phi phi2", line});
    try {
      texture::read_orientations(folder / "ORIENTATIONS.TXT");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const runtime::PlotError& error) {
      EXPECT_NE(std::string(error.what()).find("ORIENTATIONS.TXT:2: "), std::string::npos);
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

// The section's own form of the reduction gives the copies near the section that the whole
// reduction gives, in order and to the bit: random orientations, the ideal components (on the
// faces of the box and at Phi = 0) and Bunge angles on the box's edges.
TEST(TwinplotSection45, TheNearCopiesAreTheWholeReductionsToTheBit) {
  std::vector<Mat3> orientations;
  std::mt19937 engine(45);
  for (int k = 0; k < 3000; ++k) orientations.push_back(twinplot_test::random_orientation(engine));
  for (const auto& c : components_from_miller_indices()) orientations.push_back(c.g);
  for (double phi1 : {0.0, 45.0, 90.0, 35.26439}) {
    for (double Phi : {0.0, 1e-10, 45.0, 90.0}) {
      // Several values lie on or 1e-8 to either side of 40 and 50, the ends of the window 45 +- 5,
      // where a slightly different rounding in the short form would gain or lose a copy.
      for (double phi2 : {0.0, 40.0, 45.0, 50.0, 90.0, 39.99999999, 40.00000001, 49.99999999,
                          50.00000001, 84.99, 5.01}) {
        orientations.push_back(kernel::bunge_matrix({phi1, Phi, phi2}));
      }
    }
  }
  // Comparing the bytes is stricter than ==, which would take 0.0 and -0.0 as equal.
  const auto bits = [](double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  for (const Mat3& g : orientations) {
    // The windows are 40 to 50, 0 to 40 and 75 to 95 degrees; the last reaches past 90.
    for (const auto& [centre, half] :
         {std::pair{45.0, 5.0}, std::pair{20.0, 20.0}, std::pair{85.0, 10.0}}) {
      std::vector<kernel::BungeAngles> expected;
      for (const kernel::BungeAngles& e : texture::reduced_euler_angles(g)) {
        // Both ends of the window belong to it. The filter keeps the whole reduction's order, so
        // the copies can be compared index by index.
        if (std::fabs(e.phi2 - centre) <= half) expected.push_back(e);
      }
      const texture::NearCopies near = texture::reduced_euler_angles_near_phi2(g, centre, half);
      // Must stop the test on a mismatch, since the loop below indexes both lists by this count.
      ASSERT_EQ(near.count, expected.size());
      for (std::size_t k = 0; k < near.count; ++k) {
        EXPECT_EQ(bits(near.copies[k].phi1), bits(expected[k].phi1));
        EXPECT_EQ(bits(near.copies[k].Phi), bits(expected[k].Phi));
        EXPECT_EQ(bits(near.copies[k].phi2), bits(expected[k].phi2));
      }
    }
  }
}

}  // namespace

namespace {

// Above the marker cap the file is read twice, the second time only where a drawn copy lies:
// the points, the step and the counts are those of the section built from every row in memory.
TEST(TwinplotSection45, AboveTheCapTheStreamDrawsTheStepthCopiesOfTheWholeFile) {
  std::mt19937 engine(20);
  std::vector<FixtureRow> rows;
  for (int grain = 1; grain <= 24000; ++grain) {
    const Mat3 g = twinplot_test::random_orientation(engine);
    rows.push_back({grain, 0, 0.7, g});
    for (int variant = 1; variant <= 4; ++variant) {
      // The weights of a grain add up to 0.7 + 3 * 0.1 = 1, and variant 4 weighs nothing, so the
      // streamed reading must leave the same rows out of its counts as the one in memory.
      rows.push_back(
          {grain, variant, variant < 4 ? 0.1 : 0.0, twinplot_test::random_orientation(engine)});
    }
  }
  FixtureFolder folder;
  {
    std::FILE* file = std::fopen((folder / "ORIENTATIONS.TXT").c_str(), "w");
    const std::string text = twinplot_test::orientations_text(rows);
    std::fwrite(text.data(), 1, text.size(), file);
    // Closing flushes the buffered text; the file has to be complete before it is read below.
    std::fclose(file);
  }
  const auto orientations = texture::read_orientations(folder / "ORIENTATIONS.TXT");
  texture::TexturePart twins;
  twins.part = texture::PartKind::twins;
  for (const texture::TexturePart& choice : {texture::TexturePart{}, twins}) {
    const twinplot::OrientationSection whole =
        twinplot::build_orientation_section(orientations, choice);
    // A step of 1 would mean that no copies were skipped, and the comparison would not reach the
    // thinned case.
    ASSERT_GT(whole.step, 1u);
    // One thread and three must give the same points in the same order, so the way the file is
    // shared out may not show in the result.
    for (int threads : {1, 3}) {
      const twinplot::OrientationSection streamed =
          twinplot::stream_orientation_section(folder / "ORIENTATIONS.TXT", choice, threads);
      EXPECT_EQ(streamed.pointCount, whole.pointCount);
      EXPECT_EQ(streamed.step, whole.step);
      EXPECT_EQ(streamed.heaviest, whole.heaviest);
      EXPECT_EQ(streamed.orientations, whole.orientations);
      // Grains are counted, not rows: 24000 of them although the file has 120000 rows, and also
      // when only the twins are chosen.
      EXPECT_EQ(streamed.grainCount, 24000);
      ASSERT_EQ(streamed.points.size(), whole.points.size());
      for (std::size_t k = 0; k < whole.points.size(); ++k) {
        const twinplot::SectionPoint& a = streamed.points[k];
        const twinplot::SectionPoint& b = whole.points[k];
        // Exact equality is meant, with no tolerance: both ways must pick the very same copies.
        ASSERT_TRUE(a.phi1 == b.phi1 && a.Phi == b.Phi && a.variant == b.variant &&
                    a.weight == b.weight)
            << "point " << k << " on " << threads << " threads";
      }
    }
  }
}

}  // namespace
