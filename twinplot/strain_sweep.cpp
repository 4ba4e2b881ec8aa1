// The strain-sweep picture. Each line is drawn as polylines through the rows' values in file
// order, broken where a value is not finite; a piece of one point becomes a dot.
#include "twinplot/strain_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "twinplot/axis_ticks.h"
#include "twinplot/legend.h"

namespace twinplot {

namespace {

constexpr int page_width = 860;
constexpr int page_height = 500;
constexpr double plot_left = 100.0;
constexpr double plot_right = 600.0;
constexpr double plot_top = 80.0;
constexpr double plot_bottom = 420.0;
constexpr double legend_x = 625.0;

constexpr const char* series_colours[3] = {"#1f77b4", "#d62728", "#2ca02c"};
constexpr const char* series_classes[3] = {"e1", "e2", "e3"};
constexpr const char* series_labels[3] = {"E1, along sample axis 1 (load)",
                                          "E2, along sample axis 2", "E3, along sample axis 3"};

struct Mapping {
  AxisScale x;
  AxisScale y;
  double page_x(double angle) const {
    return plot_left + (angle - x.low) / (x.high - x.low) * (plot_right - plot_left);
  }
  double page_y(double strain) const {
    return plot_bottom - (strain - y.low) / (y.high - y.low) * (plot_bottom - plot_top);
  }
};

Mapping scales_of(const StrainSweep& sweep) {
  double angle_min = std::numeric_limits<double>::infinity();
  double angle_max = -angle_min;
  double strain_min = angle_min;
  double strain_max = -angle_min;
  for (const Record& row : sweep.rows) {
    if (!std::isfinite(row.value[0])) continue;
    for (int s = 1; s <= 3; ++s) {
      if (!std::isfinite(row.value[s])) continue;
      angle_min = std::min(angle_min, row.value[0]);
      angle_max = std::max(angle_max, row.value[0]);
      strain_min = std::min(strain_min, row.value[s]);
      strain_max = std::max(strain_max, row.value[s]);
    }
  }
  if (!std::isfinite(angle_min)) {  // nothing to draw: a plain frame of 0..1 by 0..1
    angle_min = strain_min = 0.0;
    angle_max = strain_max = 1.0;
  }
  return {nice_scale(angle_min, angle_max, 10), nice_scale(strain_min, strain_max, 7)};
}

void draw_axes(Picture& picture, const Mapping& map) {
  for (double tick : map.x.ticks) {
    const double x = map.page_x(tick);
    picture.line("grid", x, plot_top, x, plot_bottom, "#e4e4e4");
    picture.line("tick x", x, plot_bottom, x, plot_bottom + 5.0, "#000000");
    picture.text("tick-label x", tick_label(tick, map.x.decimals), x, plot_bottom + 20.0,
                 Anchor::middle);
  }
  for (double tick : map.y.ticks) {
    const double y = map.page_y(tick);
    picture.line(tick == 0.0 ? "grid zero" : "grid", plot_left, y, plot_right, y,
                 tick == 0.0 ? "#888888" : "#e4e4e4");
    picture.line("tick y", plot_left - 5.0, y, plot_left, y, "#000000");
    picture.text("tick-label y", tick_label(tick, map.y.decimals), plot_left - 9.0, y + 4.5,
                 Anchor::end);
  }
  picture.rect("plot-frame", plot_left, plot_top, plot_right - plot_left, plot_bottom - plot_top,
               "", "#000000");
  picture.text("axis-label", "scatter angle (degrees)", (plot_left + plot_right) / 2.0,
               plot_bottom + 44.0, Anchor::middle, 15);
  picture
      .text("axis-label", "true strain", plot_left - 70.0, (plot_top + plot_bottom) / 2.0,
            Anchor::middle, 15)
      .rotate_degrees = -90.0;
}

void draw_piece(Picture& picture, int s, const std::vector<Point>& points) {
  const std::string name = std::string("series ") + series_classes[s];
  if (points.size() == 1) {
    picture.add(ShapeKind::markers, name).points = points;
    Shape& dot = picture.shapes.back();
    dot.r = 3.0;
    dot.fill = series_colours[s];
    return;
  }
  Shape& line = picture.add(ShapeKind::polyline, name);
  line.points = points;
  line.stroke = series_colours[s];
  line.stroke_width = 2.0;
}

// Returns the number of values of the line that are not finite.
int draw_series(Picture& picture, const StrainSweep& sweep, const Mapping& map, int s) {
  int skipped = 0;
  std::vector<Point> points;
  for (const Record& row : sweep.rows) {
    if (!std::isfinite(row.value[0]) || !std::isfinite(row.value[s + 1])) {
      ++skipped;
      if (!points.empty()) draw_piece(picture, s, points);
      points.clear();
      continue;
    }
    points.push_back({map.page_x(row.value[0]), map.page_y(row.value[s + 1])});
  }
  if (!points.empty()) draw_piece(picture, s, points);
  return skipped;
}

}  // namespace

StrainSweep load_strain_sweep(const std::filesystem::path& file) {
  StrainSweep sweep;
  sweep.file = display_name(file.filename());
  sweep.rows = read_records(file, 4);
  return sweep;
}

Picture draw_strain_sweep(const StrainSweep& sweep) {
  Picture picture;
  picture.width = page_width;
  picture.height = page_height;
  draw_title(picture, "True strain against scatter angle: " + sweep.file,
             std::to_string(sweep.rows.size()) + (sweep.rows.size() == 1 ? " row" : " rows") +
                 "; strains of the polycrystal along the sample axes");
  const Mapping map = scales_of(sweep);
  draw_axes(picture, map);
  int skipped = 0;
  for (int s = 0; s < 3; ++s) skipped += draw_series(picture, sweep, map, s);

  double y = 100.0;
  for (int s = 0; s < 3; ++s) {
    legend_line(picture, legend_x, y, series_colours[s], series_labels[s]);
    y += legend_row_height;
  }
  if (skipped > 0) {
    y += 8.0;
    legend_note(
        picture, legend_x, y,
        "not finite, skipped: " + std::to_string(skipped) + (skipped == 1 ? " value" : " values"));
  }
  return picture;
}

}  // namespace twinplot
