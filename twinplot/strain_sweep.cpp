// The strain-sweep picture. Each line is drawn as polylines through the rows' values in file
// order, broken where a value is not finite; a piece of one point becomes a dot.
#include "twinplot/strain_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "twinplot/axis_ticks.h"
#include "twinplot/legend.h"
#include "twinplot/svg_document.h"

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

void draw_axes(SvgDocument& svg, const Mapping& map) {
  for (double tick : map.x.ticks) {
    const double x = map.page_x(tick);
    svg.line("grid", x, plot_top, x, plot_bottom, "#e4e4e4");
    svg.line("tick x", x, plot_bottom, x, plot_bottom + 5.0, "#000000");
    svg.text(tick_label(tick, map.x.decimals), {{"class", "tick-label x"},
                                                {"x", x},
                                                {"y", plot_bottom + 20.0},
                                                {"text-anchor", "middle"}});
  }
  for (double tick : map.y.ticks) {
    const double y = map.page_y(tick);
    svg.line(tick == 0.0 ? "grid zero" : "grid", plot_left, y, plot_right, y,
             tick == 0.0 ? "#888888" : "#e4e4e4");
    svg.line("tick y", plot_left - 5.0, y, plot_left, y, "#000000");
    svg.text(tick_label(tick, map.y.decimals), {{"class", "tick-label y"},
                                                {"x", plot_left - 9.0},
                                                {"y", y + 4.5},
                                                {"text-anchor", "end"}});
  }
  svg.element("rect", {{"class", "plot-frame"},
                       {"x", plot_left},
                       {"y", plot_top},
                       {"width", plot_right - plot_left},
                       {"height", plot_bottom - plot_top},
                       {"fill", "none"},
                       {"stroke", "#000000"}});
  svg.text("scatter angle (degrees)", {{"class", "axis-label"},
                                       {"x", (plot_left + plot_right) / 2.0},
                                       {"y", plot_bottom + 44.0},
                                       {"text-anchor", "middle"},
                                       {"font-size", 15}});
  const double label_x = plot_left - 70.0;
  const double label_y = (plot_top + plot_bottom) / 2.0;
  svg.text("true strain",
           {{"class", "axis-label"},
            {"x", label_x},
            {"y", label_y},
            {"text-anchor", "middle"},
            {"font-size", 15},
            {"transform", "rotate(-90 " + svg_number(label_x) + " " + svg_number(label_y) + ")"}});
}

void draw_piece(SvgDocument& svg, int s, const std::vector<std::string>& points, double first_x,
                double first_y) {
  const std::string name = std::string("series ") + series_classes[s];
  if (points.size() == 1) {
    svg.element("circle", {{"class", name},
                           {"cx", first_x},
                           {"cy", first_y},
                           {"r", 3.0},
                           {"fill", series_colours[s]}});
    return;
  }
  std::string joined;
  for (const std::string& point : points) {
    if (!joined.empty()) joined += ' ';
    joined += point;
  }
  svg.element("polyline", {{"class", name},
                           {"points", joined},
                           {"fill", "none"},
                           {"stroke", series_colours[s]},
                           {"stroke-width", 2},
                           {"stroke-linejoin", "round"}});
}

// Returns the number of values of the line that are not finite.
int draw_series(SvgDocument& svg, const StrainSweep& sweep, const Mapping& map, int s) {
  int skipped = 0;
  std::vector<std::string> points;
  double first_x = 0.0;
  double first_y = 0.0;
  for (const Record& row : sweep.rows) {
    if (!std::isfinite(row.value[0]) || !std::isfinite(row.value[s + 1])) {
      ++skipped;
      if (!points.empty()) draw_piece(svg, s, points, first_x, first_y);
      points.clear();
      continue;
    }
    const double x = map.page_x(row.value[0]);
    const double y = map.page_y(row.value[s + 1]);
    if (points.empty()) {
      first_x = x;
      first_y = y;
    }
    points.push_back(svg_number(x) + "," + svg_number(y));
  }
  if (!points.empty()) draw_piece(svg, s, points, first_x, first_y);
  return skipped;
}

}  // namespace

StrainSweep load_strain_sweep(const std::filesystem::path& file) {
  StrainSweep sweep;
  sweep.file = display_name(file.filename());
  sweep.rows = read_records(file, 4);
  return sweep;
}

std::string draw_strain_sweep(const StrainSweep& sweep) {
  SvgDocument svg(page_width, page_height);
  draw_title(svg, "True strain against scatter angle: " + sweep.file,
             std::to_string(sweep.rows.size()) + (sweep.rows.size() == 1 ? " row" : " rows") +
                 "; strains of the polycrystal along the sample axes");
  const Mapping map = scales_of(sweep);
  draw_axes(svg, map);
  int skipped = 0;
  for (int s = 0; s < 3; ++s) skipped += draw_series(svg, sweep, map, s);

  double y = 100.0;
  for (int s = 0; s < 3; ++s) {
    legend_line(svg, legend_x, y, series_colours[s], series_labels[s]);
    y += legend_row_height;
  }
  if (skipped > 0) {
    y += 8.0;
    legend_note(
        svg, legend_x, y,
        "not finite, skipped: " + std::to_string(skipped) + (skipped == 1 ? " value" : " values"));
  }
  return svg.finish();
}

}  // namespace twinplot
