// The phi2 = 45 degree section as a reader sees it: phi1 across, Phi down from the top, only
// the records of 40 <= phi2 <= 45, the ideal components where they belong.
#include "twinplot/euler_section.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "fixture_files.h"
#include "svg_scan.h"
#include "twinplot/plot_error.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::scan_svg;
using twinplot_test::select;
using twinplot_test::SvgElement;
using twinplot_test::text_element;
using twinplot_test::triple_record;

std::string twin_name(int rank) {
  char name[32];
  std::snprintf(name, sizeof name, "PHIS-TWIN-%02d.TXT", rank);
  return name;
}

// A Goss run written with the full Euler space: the unrotated first grain, scattered grains
// in and out of the section, and a Cube grain with its NaN angles. Records: Phi, phi1, phi2.
void write_goss_run(const FixtureFolder& folder) {
  folder.write("PHIS-MATRIX.TXT",
               {triple_record(89.9998, 89.9998, 44.9999), triple_record(80.0, 70.0, 42.0),
                triple_record(10.0, 20.0, 40.0), triple_record(30.0, 30.0, 45.0),
                triple_record(50.0, 50.0, 45.0001), triple_record(60.0, 60.0, 39.9999),
                "  0.0000       NaN       NaN"});
  for (int rank = 1; rank <= 12; ++rank) {
    folder.write(twin_name(rank),
                 {triple_record(45.0, 5.0 * rank, 43.0), triple_record(45.0, 5.0 * rank, 60.0)});
  }
}

std::vector<SvgElement> draw(const FixtureFolder& folder, int variant = 0) {
  return scan_svg(
      twinplot::draw_euler_section(twinplot::load_euler_section(folder.path(), variant)));
}

// Page position of (phi1, Phi) as a reader finds it from the axes: the first and last ticks
// of each axis and their labels.
struct AxisReading {
  explicit AxisReading(const std::vector<SvgElement>& svg) {
    const auto phi1_labels = select(svg, "text", {"tick-label", "phi1"});
    const auto Phi_labels = select(svg, "text", {"tick-label", "Phi"});
    const auto Phi_ticks = select(svg, "line", {"tick", "Phi"});
    EXPECT_EQ(phi1_labels.front().text, "0");
    EXPECT_EQ(phi1_labels.back().text, "90");
    EXPECT_EQ(Phi_labels.front().text, "0");
    EXPECT_EQ(Phi_labels.back().text, "90");
    x0 = phi1_labels.front().number("x");
    x90 = phi1_labels.back().number("x");
    y0 = Phi_ticks.front().number("y1");
    y90 = Phi_ticks.back().number("y1");
    EXPECT_NEAR(Phi_labels.front().number("y"), y0, 6.0);
    EXPECT_NEAR(Phi_labels.back().number("y"), y90, 6.0);
  }
  double x(double phi1) const { return x0 + phi1 / 90.0 * (x90 - x0); }
  double y(double Phi) const { return y0 + Phi / 90.0 * (y90 - y0); }
  double x0, x90, y0, y90;
};

TEST(TwinplotSection, PhiGrowsDownwardsAndPhi1ToTheRight) {
  FixtureFolder folder;
  write_goss_run(folder);
  const auto svg = draw(folder);
  const AxisReading axes(svg);
  EXPECT_LT(axes.y0, axes.y90) << "Phi = 0 at the top";
  EXPECT_LT(axes.x0, axes.x90);
  const auto matrix = select(svg, "circle", {"grain", "matrix"});
  ASSERT_EQ(matrix.size(), 4u);
  const double expected[4][2] = {{89.9998, 89.9998}, {70.0, 80.0}, {20.0, 10.0}, {30.0, 30.0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(matrix[i].number("cx"), axes.x(expected[i][0]), 0.01) << i;
    EXPECT_NEAR(matrix[i].number("cy"), axes.y(expected[i][1]), 0.01) << i;
    EXPECT_EQ(matrix[i].attribute("fill"), "#000000");
  }
  for (int rank = 1; rank <= 12; ++rank) {
    char name[32];
    std::snprintf(name, sizeof name, "variant-%02d", rank);
    const auto twins = select(svg, "circle", {"grain", name});
    ASSERT_EQ(twins.size(), 1u) << rank;
    EXPECT_NE(twins[0].attribute("fill"), "#000000") << "twins told apart from the matrix";
    EXPECT_NEAR(twins[0].number("cx"), axes.x(5.0 * rank), 0.01);
  }
  // Outside: 45.0001 and 39.9999 of the matrix and the phi2 = 60 record of each twin.
  text_element(svg, "outside 40..45\u00b0, not shown: 14");
  text_element(svg, "not finite, skipped: 1");
  text_element(svg, "matrix (4)");
}

TEST(TwinplotSection, TheGossGrainOfAGossRunSitsAtItsLabel) {
  FixtureFolder folder;
  write_goss_run(folder);
  const auto svg = draw(folder);
  const AxisReading axes(svg);
  const SvgElement goss_grain = select(svg, "circle", {"grain", "matrix"}).at(0);
  const SvgElement goss_mark = select(svg, "rect", {"component", "goss"}).at(0);
  const double mark_x = goss_mark.number("x") + goss_mark.number("width") / 2.0;
  const double mark_y = goss_mark.number("y") + goss_mark.number("height") / 2.0;
  EXPECT_NEAR(goss_grain.number("cx"), mark_x, 0.05);
  EXPECT_NEAR(goss_grain.number("cy"), mark_y, 0.05);
  const SvgElement goss_label = text_element(svg, "Goss");
  EXPECT_NEAR(goss_label.number("x"), mark_x, 30.0);
  EXPECT_NEAR(goss_label.number("y"), mark_y, 30.0);

  struct Component {
    const char* id;
    const char* label;
    double phi1, Phi;
  };
  for (const Component& c :
       {Component{"brass", "Brass", 54.7, 90.0}, Component{"copper", "Copper", 90.0, 35.3}}) {
    const SvgElement mark = select(svg, "rect", {"component", c.id}).at(0);
    EXPECT_NEAR(mark.number("x") + mark.number("width") / 2.0, axes.x(c.phi1), 0.05) << c.id;
    EXPECT_NEAR(mark.number("y") + mark.number("height") / 2.0, axes.y(c.Phi), 0.05) << c.id;
    const SvgElement label = text_element(svg, c.label);
    EXPECT_NEAR(label.number("y"), axes.y(c.Phi), 30.0) << c.id;
  }
  const SvgElement cube = select(svg, "line", {"component", "cube"}).at(0);
  EXPECT_NEAR(cube.number("y1"), axes.y0, 0.05);
  EXPECT_NEAR(cube.number("y2"), axes.y0, 0.05);
  text_element(svg, "Cube (\u03a6 = 0)");
}

TEST(TwinplotSection, VariantOptionAndMissingFiles) {
  FixtureFolder folder;
  write_goss_run(folder);
  std::filesystem::remove(folder / twin_name(9));
  try {
    twinplot::load_euler_section(folder.path(), 0);
    ADD_FAILURE() << "accepted a missing twin file";
  } catch (const twinplot::PlotError& error) {
    EXPECT_NE(std::string(error.what()).find("PHIS-TWIN-09.TXT: no such file"), std::string::npos);
  }
  const auto svg = draw(folder, 4);
  EXPECT_EQ(select(svg, "circle", {"grain"}).size(), 5u);
  EXPECT_EQ(select(svg, "circle", {"grain", "variant-04"}).size(), 1u);
  text_element(svg, "\u03c62 = 45\u00b0 section, matrix and variant 4");

  std::filesystem::remove(folder / "PHIS-MATRIX.TXT");
  EXPECT_THROW(twinplot::load_euler_section(folder.path(), 4), twinplot::PlotError);
}

}  // namespace
