// The strain sweep as a reader sees it: the three lines pass through the rows' values read
// off the axes, a value that is not finite leaves a gap, a flat sweep still gets an axis.
#include "twinplot/strain_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "fixture_files.h"
#include "picture_scan.h"
#include "runtime/plot_error.h"

namespace {

using canvas::Picture;
using canvas::Shape;
using canvas::ShapeKind;
using twinplot_test::FixtureFolder;
using twinplot_test::only_shape;
using twinplot_test::strain_record;
using twinplot_test::text_shape;

Picture draw_file(const FixtureFolder& folder, const std::string& name) {
  return twinplot::draw_strain_sweep(twinplot::load_strain_sweep(folder / name));
}

// Value to page coordinate along one axis, from its first and last tick as labelled.
struct AxisReading {
  // The axis name selects the ticks and labels by class; coordinate is 0 to read their page x and
  // 1 for page y. The reading rests on both lists having the same length and order.
  AxisReading(const Picture& picture, const char* axis, int coordinate) {
    const auto labels = canvas::select(picture, ShapeKind::text, {"tick-label", axis});
    const auto ticks = canvas::select(picture, ShapeKind::line, {"tick", axis});
    EXPECT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.size(), ticks.size());
    // strtod reads only the plain ASCII minus, so negative tick labels must be written with it; a
    // typographic minus would read as 0.
    lowValue = std::strtod(labels.front()->text.c_str(), nullptr);
    highValue = std::strtod(labels.back()->text.c_str(), nullptr);
    lowPage = ticks.front()->points[0][static_cast<std::size_t>(coordinate)];
    highPage = ticks.back()->points[0][static_cast<std::size_t>(coordinate)];
    // Ticks closer together than the printed digits would show the same text, and no value could
    // be read off between them.
    for (std::size_t i = 1; i < labels.size(); ++i) {
      EXPECT_NE(labels[i]->text, labels[i - 1]->text) << "tick labels must differ";
    }
  }
  // Linear through the first and last tick, and carried on beyond them. It divides by the span of
  // the labels, so an axis over a single value must have been widened to two different ticks.
  double page(double value) const {
    return lowPage + (value - lowValue) / (highValue - lowValue) * (highPage - lowPage);
  }
  double lowValue, highValue, lowPage, highPage;
};

// Every point drawn for a series: the vertices of its polylines and its isolated dots.
std::vector<canvas::Point> series_points(const Picture& picture, const char* series) {
  // A finite value with a gap on both sides has no neighbour to draw a line to and appears as a
  // dot. Lines and dots together therefore give each drawn value once.
  std::vector<canvas::Point> points;
  for (const Shape* line : canvas::select(picture, ShapeKind::polyline, {"series", series})) {
    points.insert(points.end(), line->points.begin(), line->points.end());
  }
  for (const Shape* dot : canvas::select(picture, ShapeKind::markers, {"series", series})) {
    points.insert(points.end(), dot->points.begin(), dot->points.end());
  }
  return points;
}

// Each row is the angle followed by the three strains. The values go through the axes as labelled,
// so a wrong scale, a wrong label or a shifted line all show up as a miss.
void expect_lines_through(const Picture& svg, const std::vector<std::array<double, 4>>& rows) {
  const AxisReading x(svg, "x", 0);
  const AxisReading y(svg, "y", 1);
  EXPECT_GT(x.highPage, x.lowPage) << "the angle grows to the right";
  EXPECT_LT(y.highPage, y.lowPage) << "the strain grows upwards";
  const char* series[3] = {"e1", "e2", "e3"};
  for (int s = 0; s < 3; ++s) {
    const auto points = series_points(svg, series[s]);
    std::size_t finite = 0;
    for (const auto& row : rows) {
      // A value that is not finite drops out of its own series only; the other strains of the row
      // are still expected. An angle that is not finite drops the row from all three.
      if (!std::isfinite(row[0]) || !std::isfinite(row[s + 1])) continue;
      ++finite;
      const double px = x.page(row[0]);
      const double py = y.page(row[s + 1]);
      bool found = false;
      for (const auto& q : points) {
        found = found || (std::fabs(q[0] - px) < 0.02 && std::fabs(q[1] - py) < 0.02);
      }
      EXPECT_TRUE(found) << series[s] << " misses (" << row[0] << ", " << row[s + 1] << ")";
    }
    // Equal counts rule out extra points, such as one drawn in place of a NaN or a vertex drawn
    // twice.
    EXPECT_EQ(points.size(), finite) << series[s];
  }
}

TEST(TwinplotSweep, LinesPassThroughTheValuesWithGapsAtNonFiniteOnes) {
  FixtureFolder folder;
  const std::vector<std::array<double, 4>> rows = {
      {0, 0.0432, -0.0211, -0.0221},   {1, 0.0428, -0.0205, -0.0223}, {2, 0.0419, NAN, -0.0214},
      {3, 0.0401, -0.0190, -INFINITY}, {4, 0.0377, -0.0181, -0.0196},
  };
  // The same rows as text, with the two values that are not finite spelled out by hand as a
  // results file may hold them: NaN in row 2 for E2, -Infinity in row 3 for E3.
  folder.write(
      "STRAIN-GOSS.TXT",
      {strain_record(0, 0.0432, -0.0211, -0.0221), strain_record(1, 0.0428, -0.0205, -0.0223),
       "     2.000000000       0.041900000               NaN      -0.021400000",
       "     3.000000000       0.040100000      -0.019000000         -Infinity",
       strain_record(4, 0.0377, -0.0181, -0.0196)});
  const Picture svg = draw_file(folder, "STRAIN-GOSS.TXT");
  expect_lines_through(svg, rows);
  // E1 is finite in all five rows, so the gaps of the others must not break its line.
  EXPECT_EQ(canvas::select(svg, ShapeKind::polyline, {"series", "e1"}).size(), 1u);
  // Broken at the NaN; e3: rows 0..2, then a dot.
  EXPECT_EQ(canvas::select(svg, ShapeKind::polyline, {"series", "e2"}).size(), 2u);
  // The -Infinity in row 3 cuts row 4 off from the line, and with no row after it, row 4 is the
  // dot.
  EXPECT_EQ(canvas::select(svg, ShapeKind::polyline, {"series", "e3"}).size(), 1u);
  EXPECT_EQ(canvas::select(svg, ShapeKind::markers, {"series", "e3"}).size(), 1u);
  text_shape(svg, "not finite, skipped: 2 values");
  text_shape(svg, "True strain against scatter angle: STRAIN-GOSS.TXT");
  for (const char* label :
       {"E1, along sample axis 1 (load)", "E2, along sample axis 2", "E3, along sample axis 3"}) {
    text_shape(svg, label);
  }
}

// E2 and E3 coincide in many sweeps (equal transverse and normal strains): every line has a
// width and dash of its own, the thin ones drawn over the wide one, and its legend swatch the
// same.
TEST(TwinplotSweep, CoincidingLinesStayVisible) {
  FixtureFolder folder;
  // Two rows are the fewest that give a line rather than a dot, and E2 equals E3 in both, so those
  // lines cover each other exactly.
  folder.write("STRAIN-COPPER.TXT",
               {strain_record(0, 0.064, -0.032, -0.032), strain_record(1, 0.064, -0.032, -0.032)});
  const Picture svg = draw_file(folder, "STRAIN-COPPER.TXT");
  std::set<std::pair<double, double>> styles;
  std::vector<const Shape*> lines;
  for (const char* series : {"e1", "e2", "e3"}) {
    const Shape& line = only_shape(svg, ShapeKind::polyline, {"series", series});
    lines.push_back(&line);
    // The style is width and dash without the colour: lines on top of each other must differ in
    // shape, not just in hue.
    styles.insert({line.strokeWidth, line.dash});
    const bool swatchMatches =
        std::any_of(svg.shapes.begin(), svg.shapes.end(), [&](const Shape& swatch) {
          // The swatch must agree in colour, width and dash at once, or the legend would not tell
          // which line is which.
          return swatch.classes == "legend-swatch" && swatch.stroke == line.stroke &&
                 swatch.strokeWidth == line.strokeWidth && swatch.dash == line.dash;
        });
    EXPECT_TRUE(swatchMatches) << series;
  }
  EXPECT_EQ(styles.size(), 3u) << "each line is drawn in a style of its own";
  const Shape* widest = *std::max_element(
      lines.begin(), lines.end(), [](auto a, auto b) { return a->strokeWidth < b->strokeWidth; });
  for (const Shape* line : lines) {
    // This compares addresses, not widths. The pointers lead into the picture's list of shapes,
    // where an earlier place means drawn earlier; the widest line passes against itself by
    // equality.
    EXPECT_LE(widest, line) << "the wide line is drawn first, under the others";
  }
}

TEST(TwinplotSweep, AFlatOneRowOrEmptySweepStillGetsAnAxis) {
  FixtureFolder folder;
  // One grain of Cube under tension: every row has the same strains.
  folder.write("STRAIN-CUBE.TXT", {strain_record(0, 0.202732554, -0.346573590, 0.202732554),
                                   strain_record(1, 0.202732554, -0.346573590, 0.202732554),
                                   strain_record(2, 0.202732554, -0.346573590, 0.202732554)});
  // One row of zeros leaves both axes without any span, the case where scaling would divide by
  // zero.
  folder.write("ONE.TXT", {strain_record(0, 0, 0, 0)});
  folder.write("EMPTY.TXT", {});
  const Picture flat = draw_file(folder, "STRAIN-CUBE.TXT");
  expect_lines_through(flat, {{0, 0.202732554, -0.346573590, 0.202732554},
                              {1, 0.202732554, -0.346573590, 0.202732554},
                              {2, 0.202732554, -0.346573590, 0.202732554}});
  const Picture one = draw_file(folder, "ONE.TXT");
  expect_lines_through(one, {{0, 0, 0, 0}});
  // A single row gives each series one isolated point, so three dots and no line.
  EXPECT_EQ(canvas::select(one, ShapeKind::markers, {"series"}).size(), 3u);
  const Picture empty = draw_file(folder, "EMPTY.TXT");
  EXPECT_TRUE(canvas::select(empty, ShapeKind::polyline, {"series"}).empty());
  for (const Picture* picture : {&flat, &one, &empty}) {
    for (const Shape& shape : picture->shapes) {
      // An axis without span, or one without rows, would show up here as NaN or infinite
      // coordinates in any shape, ticks and frame included.
      for (const auto& p : shape.points) EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
    }
  }
}

TEST(TwinplotSweep, ARowOfThreeFieldsIsNamed) {
  FixtureFolder folder;
  folder.write("a-FIBRE.TXT", {strain_record(0, 0.1, 0.2, 0.3),
                               "     1.000000000       0.100000000       0.200000000"});
  try {
    twinplot::load_strain_sweep(folder / "a-FIBRE.TXT");
    ADD_FAILURE() << "accepted a row of three fields";
  } catch (const runtime::PlotError& error) {
    EXPECT_NE(std::string(error.what()).find("a-FIBRE.TXT:2: only 3 of 4 fields"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
