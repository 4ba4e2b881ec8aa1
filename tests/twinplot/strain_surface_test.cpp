// The strain surface as a reader sees it: [001] at the centre, [100] right, [010] up, the
// lower hemisphere folded onto the upper one, each marker's colour read back on the scale.
#include "twinplot/strain_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fixture_files.h"
#include "picture_scan.h"

namespace {

using canvas::Picture;
using canvas::Shape;
using canvas::ShapeKind;
using twinplot_test::FixtureFolder;
using twinplot_test::text_shape;
using twinplot_test::triple_record;

// Eight records for six directions: four along the axes, one of them pointing down, two along body
// diagonals, and then one NaN and one zero strain, which have no direction and are only counted.
// The order of the first six is that of kOffsets and of the magnitudes below.
Picture draw_probe_run(const FixtureFolder& folder) {
  folder.write("ALL-DIRECTION.TXT", {triple_record(0, 0, 0.3466), triple_record(0.2, 0, 0),
                                     triple_record(0, 0.1, 0), triple_record(0, 0, -0.2),
                                     triple_record(0.1, 0.1, -0.1), triple_record(0.05, 0.05, 0.05),
                                     "     NaN       NaN       NaN", triple_record(0, 0, 0)});
  return twinplot::draw_strain_surface(twinplot::load_strain_surface(folder / "ALL-DIRECTION.TXT"));
}

// The marker at the page point p: its colour, one per position found (the centre has two).
std::vector<std::string> fills_at(const Picture& picture, double x, double y) {
  // Markers are grouped by colour, so the search goes through every group and takes the group's
  // fill for each point within 0.01 page units. An empty result means that nothing is drawn there.
  std::vector<std::string> fills;
  for (const Shape* markers : canvas::select(picture, ShapeKind::markers, {"direction"})) {
    for (const auto& p : markers->points) {
      if (std::fabs(p[0] - x) < 0.01 && std::fabs(p[1] - y) < 0.01) fills.push_back(markers->fill);
    }
  }
  return fills;
}

// Stereographic projection puts a unit direction at x / (1 + z). For [111] each component is
// 0.577, which gives 0.577 / 1.577 = 0.366 along both axes.
const double kOffCentre = 1.0 / std::sqrt(3.0) / (1.0 + 1.0 / std::sqrt(3.0));  // [111] off centre
// Page positions of the six directions as fractions of the radius: x right, y down.
const double kOffsets[6][2] = {
    {0, 0}, {1, 0}, {0, -1}, {0, 0}, {-kOffCentre, kOffCentre}, {kOffCentre, -kOffCentre}};

TEST(TwinplotSurface, DirectionsLieWhereTheCrystalAxesAreLabelled) {
  FixtureFolder folder;
  const Picture picture = draw_probe_run(folder);
  const Shape& circle = twinplot_test::only_shape(picture, ShapeKind::circle, {"unit-circle"});
  const double cx = circle.points[0][0];
  const double cy = circle.points[0][1];
  const double r = circle.r;
  std::size_t markers = 0;
  for (const Shape* shape : canvas::select(picture, ShapeKind::markers, {"direction"})) {
    markers += shape->points.size();
  }
  // With the total fixed at six and each expected place checked below, no stray marker can go
  // unnoticed.
  EXPECT_EQ(markers, 6u);
  // Directions 0 and 3 are [001] and its opposite, so both land at the centre and each finds two
  // markers there. Direction 4, (0.1, 0.1, -0.1), folds to the lower left, opposite direction 5.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fills_at(picture, cx + kOffsets[i][0] * r, cy + kOffsets[i][1] * r).size(),
              i == 0 || i == 3 ? 2u : 1u)
        << i;
  }
  const Shape& xAxis = text_shape(picture, "[100]");
  const Shape& yAxis = text_shape(picture, "[010]");
  const Shape& zAxis = text_shape(picture, "[001]");
  EXPECT_GT(xAxis.points[0][0], cx + r);
  EXPECT_NEAR(xAxis.points[0][1], cy, 10.0);
  EXPECT_LT(yAxis.points[0][1], cy - r);
  EXPECT_NEAR(yAxis.points[0][0], cx, 1.0);
  EXPECT_NEAR(zAxis.points[0][0], cx, 20.0);
  EXPECT_NEAR(zAxis.points[0][1], cy, 20.0);
  text_shape(picture, "not finite, skipped: 1");
  text_shape(picture, "zero strain, no direction: 1");
}

TEST(TwinplotSurface, EachMarkerColourReadsBackAsItsMagnitudeOnTheScale) {
  FixtureFolder folder;
  const Picture picture = draw_probe_run(folder);
  const auto labels = canvas::select(picture, ShapeKind::text, {"tick-label", "scale"});
  const auto ticks = canvas::select(picture, ShapeKind::line, {"tick", "scale"});
  ASSERT_GE(ticks.size(), 2u);
  ASSERT_EQ(labels.size(), ticks.size());
  // Ticks and labels are taken in the same order, lowest value first, so the first and last of
  // each give two points of the scale. strtod returns 0 for text that is not a number; the check
  // of v1 would catch that.
  const double v0 = std::strtod(labels.front()->text.c_str(), nullptr);
  const double v1 = std::strtod(labels.back()->text.c_str(), nullptr);
  EXPECT_EQ(v0, 0.0);
  EXPECT_GE(v1, 0.3466) << "the scale reaches the largest twinning strain";
  const double y0 = ticks.front()->points[0][1];
  const double y1 = ticks.back()->points[0][1];
  EXPECT_LT(y1, y0) << "the scale grows upwards";
  // Linear between the first and last tick: a page y halfway from y0 to y1 reads as the middle of
  // v0 and v1.
  const auto valueAt = [&](double y) { return v0 + (y - y0) / (y1 - y0) * (v1 - v0); };

  const auto bins = canvas::select(picture, ShapeKind::rect, {"scale-bin"});
  // This takes the bins to be of equal height and to fill the scale exactly from the first tick to
  // the last.
  const double binHeight = std::fabs(y1 - y0) / static_cast<double>(bins.size());
  // The length of each strain vector, in record order: (0.1, 0.1, -0.1) gives sqrt(0.03) = 0.173
  // and (0.05, 0.05, 0.05) gives sqrt(0.0075) = 0.087.
  const double magnitudes[6] = {0.3466, 0.2, 0.1, 0.2, std::sqrt(0.03), std::sqrt(0.0075)};
  const Shape& circle = twinplot_test::only_shape(picture, ShapeKind::circle, {"unit-circle"});
  for (int i = 0; i < 6; ++i) {
    // Some marker at the direction's place has the colour of the bin of its magnitude.
    bool found = false;
    for (const std::string& fill :
         fills_at(picture, circle.points[0][0] + kOffsets[i][0] * circle.r,
                  circle.points[0][1] + kOffsets[i][1] * circle.r)) {
      int matching = 0;
      for (const Shape* bin : bins) {
        if (bin->fill != fill) continue;
        ++matching;
        // The bin's y is its upper edge on the page and so its larger value. The 1e-4 lets a
        // magnitude on the edge between two bins, such as 0.2, count for either.
        const double top = valueAt(bin->y);
        const double bottom = valueAt(bin->y + binHeight);
        found = found || (bottom - 1e-4 <= magnitudes[i] && top + 1e-4 >= magnitudes[i]);
      }
      // Two bins of one colour would make the reading ambiguous, and none would mean a colour that
      // is not on the scale.
      EXPECT_EQ(matching, 1) << "marker " << i << " takes the colour of one scale bin";
    }
    EXPECT_TRUE(found) << i;
  }
}

TEST(TwinplotSurface, ProjectionFoldsOppositeDirectionsTogether) {
  double x = 0, y = 0, u = 0, v = 0;
  // The direction has z = 0.1 / 0.374 = 0.267 and projects to about (0.633, -0.422). Its opposite
  // has z below 0 and must be turned round first to give the same point.
  ASSERT_TRUE(twinplot::project_upper_hemisphere(0.3, -0.2, 0.1, x, y));
  ASSERT_TRUE(twinplot::project_upper_hemisphere(-0.3, 0.2, -0.1, u, v));
  EXPECT_DOUBLE_EQ(x, u);
  EXPECT_DOUBLE_EQ(y, v);
  EXPECT_GT(x, 0.0);
  EXPECT_LT(y, 0.0);
  // A zero vector cannot be scaled to unit length, so the function reports failure instead of a
  // point.
  EXPECT_FALSE(twinplot::project_upper_hemisphere(0, 0, 0, x, y));
}

}  // namespace
