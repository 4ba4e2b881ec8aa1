// The strain surface as a reader sees it: [001] at the centre, [100] right, [010] up, the
// lower hemisphere folded onto the upper one, each marker's colour read back on the scale.
#include "twinplot/strain_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fixture_files.h"
#include "svg_scan.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::scan_svg;
using twinplot_test::select;
using twinplot_test::SvgElement;
using twinplot_test::text_element;
using twinplot_test::triple_record;

std::vector<SvgElement> draw_probe_run(const FixtureFolder& folder) {
  folder.write("ALL-DIRECTION.TXT", {triple_record(0, 0, 0.3466), triple_record(0.2, 0, 0),
                                     triple_record(0, 0.1, 0), triple_record(0, 0, -0.2),
                                     triple_record(0.1, 0.1, -0.1), triple_record(0.05, 0.05, 0.05),
                                     "     NaN       NaN       NaN", triple_record(0, 0, 0)});
  return scan_svg(
      twinplot::draw_strain_surface(twinplot::load_strain_surface(folder / "ALL-DIRECTION.TXT")));
}

TEST(TwinplotSurface, DirectionsLieWhereTheCrystalAxesAreLabelled) {
  FixtureFolder folder;
  const auto svg = draw_probe_run(folder);
  const SvgElement circle = select(svg, "circle", {"unit-circle"}).at(0);
  const double cx = circle.number("cx");
  const double cy = circle.number("cy");
  const double r = circle.number("r");
  const auto markers = select(svg, "circle", {"direction"});
  ASSERT_EQ(markers.size(), 6u);
  const double t = 1.0 / std::sqrt(3.0) / (1.0 + 1.0 / std::sqrt(3.0));  // [111] off centre
  const double expected[6][2] = {{cx, cy},
                                 {cx + r, cy},
                                 {cx, cy - r},
                                 {cx, cy},
                                 {cx - t * r, cy + t * r},
                                 {cx + t * r, cy - t * r}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(markers[i].number("cx"), expected[i][0], 0.01) << i;
    EXPECT_NEAR(markers[i].number("cy"), expected[i][1], 0.01) << i;
  }
  const SvgElement x_axis = text_element(svg, "[100]");
  const SvgElement y_axis = text_element(svg, "[010]");
  const SvgElement z_axis = text_element(svg, "[001]");
  EXPECT_GT(x_axis.number("x"), cx + r);
  EXPECT_NEAR(x_axis.number("y"), cy, 10.0);
  EXPECT_LT(y_axis.number("y"), cy - r);
  EXPECT_NEAR(y_axis.number("x"), cx, 1.0);
  EXPECT_NEAR(z_axis.number("x"), cx, 20.0);
  EXPECT_NEAR(z_axis.number("y"), cy, 20.0);
  text_element(svg, "not finite, skipped: 1");
  text_element(svg, "zero strain, no direction: 1");
}

TEST(TwinplotSurface, EachMarkerColourReadsBackAsItsMagnitudeOnTheScale) {
  FixtureFolder folder;
  const auto svg = draw_probe_run(folder);
  const auto labels = select(svg, "text", {"tick-label", "scale"});
  const auto ticks = select(svg, "line", {"tick", "scale"});
  ASSERT_GE(ticks.size(), 2u);
  ASSERT_EQ(labels.size(), ticks.size());
  const double v0 = std::strtod(labels.front().text.c_str(), nullptr);
  const double v1 = std::strtod(labels.back().text.c_str(), nullptr);
  EXPECT_EQ(v0, 0.0);
  EXPECT_GE(v1, 0.3466) << "the scale reaches the largest twinning strain";
  const double y0 = ticks.front().number("y1");
  const double y1 = ticks.back().number("y1");
  EXPECT_LT(y1, y0) << "the scale grows upwards";
  const auto value_at = [&](double y) { return v0 + (y - y0) / (y1 - y0) * (v1 - v0); };

  const auto bins = select(svg, "rect", {"scale-bin"});
  const double bin_height = std::fabs(y1 - y0) / static_cast<double>(bins.size());
  const double magnitudes[6] = {0.3466, 0.2, 0.1, 0.2, std::sqrt(0.03), std::sqrt(0.0075)};
  const auto markers = select(svg, "circle", {"direction"});
  ASSERT_EQ(markers.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    int matching = 0;
    for (const SvgElement& bin : bins) {
      if (bin.attribute("fill") != markers[i].attribute("fill")) continue;
      ++matching;
      const double top = value_at(bin.number("y"));
      const double bottom = value_at(bin.number("y") + bin_height);
      EXPECT_LE(bottom - 1e-4, magnitudes[i]) << i;
      EXPECT_GE(top + 1e-4, magnitudes[i]) << i;
    }
    EXPECT_EQ(matching, 1) << "marker " << i << " takes the colour of one scale bin";
  }
  EXPECT_NE(markers[0].attribute("fill"), markers[5].attribute("fill"));
}

TEST(TwinplotSurface, ProjectionFoldsOppositeDirectionsTogether) {
  double x = 0, y = 0, u = 0, v = 0;
  ASSERT_TRUE(twinplot::project_upper_hemisphere(0.3, -0.2, 0.1, x, y));
  ASSERT_TRUE(twinplot::project_upper_hemisphere(-0.3, 0.2, -0.1, u, v));
  EXPECT_DOUBLE_EQ(x, u);
  EXPECT_DOUBLE_EQ(y, v);
  EXPECT_GT(x, 0.0);
  EXPECT_LT(y, 0.0);
  EXPECT_FALSE(twinplot::project_upper_hemisphere(0, 0, 0, x, y));
}

}  // namespace
