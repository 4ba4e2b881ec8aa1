// The strain-sweep picture. Each line is drawn as polylines through the rows' values in file
// order, broken where a value is not finite or beyond any axis; a piece of one point becomes a
// dot.
#include "twinplot/strain_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/axis_ticks.h"
#include "canvas/legend.h"
#include "runtime/plot_error.h"

namespace twinplot {

using namespace texture;
using namespace canvas;

namespace {

// The frame is 500 wide and 340 high on the page; the strip to the right of it, from kLegendX on,
// is left for the legend.
constexpr int kPageWidth = 860;
constexpr int kPageHeight = 500;
constexpr double kPlotLeft = 100.0;
constexpr double kPlotRight = 600.0;
constexpr double kPlotTop = 80.0;
constexpr double kPlotBottom = 420.0;
constexpr double kLegendX = 625.0;

// The kSeries arrays are all indexed by s = 0..2, while the strain of series s sits in column s +
// 1 of a record, because value[0] is the angle.
constexpr const char* kSeriesColours[3] = {"#1f77b4", "#d62728", "#2ca02c"};
// Lines that coincide stay visible: E2 is a wide band, E1 a thin solid line and E3 a thin
// dashed one, each drawn over the one before (E2 and E3 coincide wherever the sample's
// transverse and normal strains agree, as in a Copper sweep at small scatter).
constexpr double kSeriesWidths[3] = {2.0, 5.0, 2.0};
constexpr double kSeriesDashes[3] = {0.0, 0.0, 6.0};
constexpr int kDrawingOrder[3] = {1, 0, 2};
constexpr const char* kSeriesClasses[3] = {"e1", "e2", "e3"};
constexpr const char* kSeriesLabels[3] = {"E1, along sample axis 1 (load)",
                                          "E2, along sample axis 2", "E3, along sample axis 3"};

// Linear map from data to page units. Both divisions need high to differ from low. With an x scale
// of 0 to 90, the angle 45 lands at 100 + 0.5 * 500 = 350.
struct Mapping {
  AxisScale x;
  AxisScale y;
  double page_x(double angle) const {
    return kPlotLeft + (angle - x.low) / (x.high - x.low) * (kPlotRight - kPlotLeft);
  }
  // Page y grows downwards, so the strain is subtracted from the bottom edge: low falls on 420 and
  // high on 80. On a scale of -0.2 to 0.2 a strain of 0.1 is three quarters of the way up, at 420
  // - 255 = 165.
  double page_y(double strain) const {
    return kPlotBottom - (strain - y.low) / (y.high - y.low) * (kPlotBottom - kPlotTop);
  }
};

// The limits use the same on_axis tests as draw_series, so only points that get drawn stretch the
// axes. An angle whose three strains are all refused does not widen the x axis.
Mapping scales_of(const StrainSweep& sweep) {
  double angleMin = std::numeric_limits<double>::infinity();
  // With the minima at +infinity and the maxima at -infinity, the first accepted pair sets all
  // four limits.
  double angleMax = -angleMin;
  double strainMin = angleMin;
  double strainMax = -angleMin;
  for (const Record& row : sweep.rows) {
    if (!on_axis(row.value[0])) continue;
    for (int s = 1; s <= 3; ++s) {
      if (!on_axis(row.value[s])) continue;
      angleMin = std::min(angleMin, row.value[0]);
      angleMax = std::max(angleMax, row.value[0]);
      strainMin = std::min(strainMin, row.value[s]);
      strainMax = std::max(strainMax, row.value[s]);
    }
  }
  // The four limits change together, so an angleMin still at infinity means that no pair was
  // accepted and the other three are unset as well.
  if (!std::isfinite(angleMin)) {  // nothing to draw: a plain frame of 0..1 by 0..1
    angleMin = strainMin = 0.0;
    angleMax = strainMax = 1.0;
  }
  // A single accepted pair gives equal limits here; Mapping relies on nice_scale to return a low
  // and a high that differ.
  return {nice_scale(angleMin, angleMax, 10), nice_scale(strainMin, strainMax, 7)};
}

// Called before the series so that the curves lie over the grid. The frame comes after the grid
// lines for the same reason.
void draw_axes(Picture& picture, const Mapping& map) {
  for (double tick : map.x.ticks) {
    const double x = map.page_x(tick);
    picture.line("grid", x, kPlotTop, x, kPlotBottom, "#e4e4e4");
    picture.line("tick x", x, kPlotBottom, x, kPlotBottom + 5.0, "#000000");
    picture.text("tick-label x", tick_label(tick, map.x.decimals), x, kPlotBottom + 20.0,
                 Anchor::middle);
  }
  for (double tick : map.y.ticks) {
    const double y = map.page_y(tick);
    // The comparison is exact: only a tick of exactly 0 (or -0) gets the darker line, not one that
    // is merely close to it.
    picture.line(tick == 0.0 ? "grid zero" : "grid", kPlotLeft, y, kPlotRight, y,
                 tick == 0.0 ? "#888888" : "#e4e4e4");
    picture.line("tick y", kPlotLeft - 5.0, y, kPlotLeft, y, "#000000");
    picture.text("tick-label y", tick_label(tick, map.y.decimals), kPlotLeft - 9.0, y + 4.5,
                 Anchor::end);
  }
  picture.rect("plot-frame", kPlotLeft, kPlotTop, kPlotRight - kPlotLeft, kPlotBottom - kPlotTop,
               "", "#000000");
  picture.text("axis-label", "scatter angle (degrees)", (kPlotLeft + kPlotRight) / 2.0,
               kPlotBottom + 44.0, Anchor::middle, 15);
  // text returns the shape it has just added, so the rotation applies to this label alone.
  picture
      .text("axis-label", "true strain", kPlotLeft - 70.0, (kPlotTop + kPlotBottom) / 2.0,
            Anchor::middle, 15)
      .rotateDegrees = -90.0;
}

// Expects at least one point; draw_series checks this before each call.
void draw_piece(Picture& picture, int s, const std::vector<Point>& points) {
  const std::string name = std::string("series ") + kSeriesClasses[s];
  if (points.size() == 1) {
    picture.add(ShapeKind::markers, name).points = points;
    Shape& dot = picture.shapes.back();
    // The dot is a little wider than its line, so that it can be seen: radius 3 for E1 and E3, 4.5
    // for E2.
    dot.r = kSeriesWidths[s] / 2.0 + 2.0;
    dot.fill = kSeriesColours[s];
    return;
  }
  Shape& line = picture.add(ShapeKind::polyline, name);
  line.points = points;
  line.stroke = kSeriesColours[s];
  line.strokeWidth = kSeriesWidths[s];
  line.dash = kSeriesDashes[s];
}

// The values of a line left out: not finite, or finite but beyond any axis.
struct Skipped {
  int notFinite = 0;
  int tooLarge = 0;
};

// The counts in skipped add up over the calls for all three series, so one row with a bad angle
// adds 3 in total.
void draw_series(Picture& picture, const StrainSweep& sweep, const Mapping& map, int s,
                 Skipped& skipped) {
  std::vector<Point> points;
  for (const Record& row : sweep.rows) {
    if (!on_axis(row.value[0]) || !on_axis(row.value[s + 1])) {
      // A pair counts as too large only if both numbers are finite. An infinite angle beside a
      // strain of 1e301 counts as not finite, and each pair is counted once.
      const bool finite = std::isfinite(row.value[0]) && std::isfinite(row.value[s + 1]);
      ++(finite ? skipped.tooLarge : skipped.notFinite);
      // The points are empty when the first row is refused or when refused rows follow one
      // another; then there is no piece to draw.
      if (!points.empty()) draw_piece(picture, s, points);
      points.clear();
      continue;
    }
    points.push_back({map.page_x(row.value[0]), map.page_y(row.value[s + 1])});
  }
  // The last piece has no refused row after it to end it, so it is drawn here.
  if (!points.empty()) draw_piece(picture, s, points);
}

std::string values(int count) {
  return std::to_string(count) + (count == 1 ? " value" : " values");
}

}  // namespace

StrainSweep load_strain_sweep(const std::filesystem::path& file) {
  StrainSweep sweep;
  sweep.file = runtime::display_name(file.filename());
  sweep.rows = read_records(file, 4);
  return sweep;
}

Picture draw_strain_sweep(const StrainSweep& sweep) {
  Picture picture;
  picture.width = kPageWidth;
  picture.height = kPageHeight;
  draw_title(picture, "True strain against scatter angle: " + sweep.file,
             std::to_string(sweep.rows.size()) + (sweep.rows.size() == 1 ? " row" : " rows") +
                 "; strains of the polycrystal along the sample axes");
  const Mapping map = scales_of(sweep);
  draw_axes(picture, map);
  Skipped skipped;
  // This must run before the notes below, since draw_series fills the counts they report.
  for (int s : kDrawingOrder) draw_series(picture, sweep, map, s, skipped);

  // The legend goes in index order, E1 to E3, not in the order of drawing.
  double y = 100.0;
  for (int s = 0; s < 3; ++s) {
    legend_line(picture, kLegendX, y, kSeriesColours[s], kSeriesLabels[s], kSeriesWidths[s],
                kSeriesDashes[s]);
    y += kLegendRowHeight;
  }
  y += 8.0;
  if (skipped.notFinite > 0) {
    legend_note(picture, kLegendX, y, "not finite, skipped: " + values(skipped.notFinite));
    y += kLegendRowHeight;
  }
  if (skipped.tooLarge > 0) {
    legend_note(picture, kLegendX, y, "beyond 1e300, skipped: " + values(skipped.tooLarge));
  }
  return picture;
}

}  // namespace twinplot
