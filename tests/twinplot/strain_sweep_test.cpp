// The strain sweep as a reader sees it: the three lines pass through the rows' values read
// off the axes, a value that is not finite leaves a gap, a flat sweep still gets an axis.
#include "twinplot/strain_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fixture_files.h"
#include "svg_scan.h"
#include "twinplot/plot_error.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::polyline_points;
using twinplot_test::scan_svg;
using twinplot_test::select;
using twinplot_test::strain_record;
using twinplot_test::SvgElement;
using twinplot_test::text_element;

std::string draw_file(const FixtureFolder& folder, const std::string& name) {
  return twinplot::draw_strain_sweep(twinplot::load_strain_sweep(folder / name));
}

// Value to page coordinate along one axis, from its first and last tick as labelled.
struct AxisReading {
  AxisReading(const std::vector<SvgElement>& svg, const char* axis, const char* position) {
    const auto labels = select(svg, "text", {"tick-label", axis});
    const auto ticks = select(svg, "line", {"tick", axis});
    EXPECT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.size(), ticks.size());
    low_value = std::strtod(labels.front().text.c_str(), nullptr);
    high_value = std::strtod(labels.back().text.c_str(), nullptr);
    low_page = ticks.front().number(position);
    high_page = ticks.back().number(position);
    for (std::size_t i = 1; i < labels.size(); ++i) {
      EXPECT_NE(labels[i].text, labels[i - 1].text) << "tick labels must differ";
    }
  }
  double page(double value) const {
    return low_page + (value - low_value) / (high_value - low_value) * (high_page - low_page);
  }
  double low_value, high_value, low_page, high_page;
};

// Every point drawn for a series: the vertices of its polylines and its isolated dots.
std::vector<std::pair<double, double>> series_points(const std::vector<SvgElement>& svg,
                                                     const char* series) {
  std::vector<std::pair<double, double>> points;
  for (const auto& line : select(svg, "polyline", {"series", series})) {
    const auto vertices = polyline_points(line);
    points.insert(points.end(), vertices.begin(), vertices.end());
  }
  for (const auto& dot : select(svg, "circle", {"series", series})) {
    points.emplace_back(dot.number("cx"), dot.number("cy"));
  }
  return points;
}

void expect_lines_through(const std::vector<SvgElement>& svg,
                          const std::vector<std::array<double, 4>>& rows) {
  const AxisReading x(svg, "x", "x1");
  const AxisReading y(svg, "y", "y1");
  EXPECT_GT(x.high_page, x.low_page) << "the angle grows to the right";
  EXPECT_LT(y.high_page, y.low_page) << "the strain grows upwards";
  const char* series[3] = {"e1", "e2", "e3"};
  for (int s = 0; s < 3; ++s) {
    const auto points = series_points(svg, series[s]);
    std::size_t finite = 0;
    for (const auto& row : rows) {
      if (!std::isfinite(row[0]) || !std::isfinite(row[s + 1])) continue;
      ++finite;
      const double px = x.page(row[0]);
      const double py = y.page(row[s + 1]);
      bool found = false;
      for (const auto& [qx, qy] : points) {
        found = found || (std::fabs(qx - px) < 0.02 && std::fabs(qy - py) < 0.02);
      }
      EXPECT_TRUE(found) << series[s] << " misses (" << row[0] << ", " << row[s + 1] << ")";
    }
    EXPECT_EQ(points.size(), finite) << series[s];
  }
}

TEST(TwinplotSweep, LinesPassThroughTheValuesWithGapsAtNonFiniteOnes) {
  FixtureFolder folder;
  const std::vector<std::array<double, 4>> rows = {
      {0, 0.0432, -0.0211, -0.0221},   {1, 0.0428, -0.0205, -0.0223}, {2, 0.0419, NAN, -0.0214},
      {3, 0.0401, -0.0190, -INFINITY}, {4, 0.0377, -0.0181, -0.0196},
  };
  folder.write(
      "STRAIN-GOSS.TXT",
      {strain_record(0, 0.0432, -0.0211, -0.0221), strain_record(1, 0.0428, -0.0205, -0.0223),
       "     2.000000000       0.041900000               NaN      -0.021400000",
       "     3.000000000       0.040100000      -0.019000000         -Infinity",
       strain_record(4, 0.0377, -0.0181, -0.0196)});
  const auto svg = scan_svg(draw_file(folder, "STRAIN-GOSS.TXT"));
  expect_lines_through(svg, rows);
  EXPECT_EQ(select(svg, "polyline", {"series", "e1"}).size(), 1u);
  EXPECT_EQ(select(svg, "polyline", {"series", "e2"}).size(), 2u);  // broken at the NaN
  EXPECT_EQ(select(svg, "polyline", {"series", "e3"}).size(), 1u);  // rows 0..2, then a dot
  EXPECT_EQ(select(svg, "circle", {"series", "e3"}).size(), 1u);
  text_element(svg, "not finite, skipped: 2 values");
  text_element(svg, "True strain against scatter angle: STRAIN-GOSS.TXT");
  for (const char* label :
       {"E1, along sample axis 1 (load)", "E2, along sample axis 2", "E3, along sample axis 3"}) {
    text_element(svg, label);
  }
}

TEST(TwinplotSweep, AFlatOneRowOrEmptySweepStillGetsAnAxis) {
  FixtureFolder folder;
  // One grain of Cube under tension: every row has the same strains.
  folder.write("STRAIN-CUBE.TXT", {strain_record(0, 0.202732554, -0.346573590, 0.202732554),
                                   strain_record(1, 0.202732554, -0.346573590, 0.202732554),
                                   strain_record(2, 0.202732554, -0.346573590, 0.202732554)});
  folder.write("ONE.TXT", {strain_record(0, 0, 0, 0)});
  folder.write("EMPTY.TXT", {});
  const std::string flat = draw_file(folder, "STRAIN-CUBE.TXT");
  expect_lines_through(scan_svg(flat), {{0, 0.202732554, -0.346573590, 0.202732554},
                                        {1, 0.202732554, -0.346573590, 0.202732554},
                                        {2, 0.202732554, -0.346573590, 0.202732554}});
  const std::string one = draw_file(folder, "ONE.TXT");
  const auto one_svg = scan_svg(one);
  expect_lines_through(one_svg, {{0, 0, 0, 0}});
  EXPECT_EQ(select(one_svg, "circle", {"series"}).size(), 3u);
  const std::string empty = draw_file(folder, "EMPTY.TXT");
  EXPECT_TRUE(select(scan_svg(empty), "polyline", {"series"}).empty());
  for (const std::string* svg : {&flat, &one, &empty}) {
    EXPECT_EQ(svg->find("nan"), std::string::npos);
    EXPECT_EQ(svg->find("inf"), std::string::npos);
  }
}

TEST(TwinplotSweep, ARowOfThreeFieldsIsNamed) {
  FixtureFolder folder;
  folder.write("a-FIBRE.TXT", {strain_record(0, 0.1, 0.2, 0.3),
                               "     1.000000000       0.100000000       0.200000000"});
  try {
    twinplot::load_strain_sweep(folder / "a-FIBRE.TXT");
    ADD_FAILURE() << "accepted a row of three fields";
  } catch (const twinplot::PlotError& error) {
    EXPECT_NE(std::string(error.what()).find("a-FIBRE.TXT:2: only 3 of 4 fields"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
