/*
 * Draws the background of a line chart from ranges and ticks already worked out. Each tick value
 * is mapped to the page by the chart, then gets a grid line across the plot, a short mark outside
 * it and a label. The frame follows the grid so that it covers the line ends, and the axis names
 * come last.
 */
#include "canvas/line_chart.h"

namespace canvas {

void draw_line_chart_axes(Picture& picture, const LineChart& chart, const std::string& xLabel,
                          const std::string& yLabel) {
  for (double tick : chart.x.ticks) {
    const double x = chart.page_x(tick);
    picture.line("grid", x, chart.top, x, chart.bottom, "#e4e4e4");
    picture.line("tick x", x, chart.bottom, x, chart.bottom + 5.0, "#000000");
    picture.text("tick-label x", tick_label(tick, chart.x.decimals), x, chart.bottom + 20.0,
                 Anchor::middle);
  }
  for (double tick : chart.y.ticks) {
    const double y = chart.page_y(tick);
    // The exact comparison works for ticks from nice_scale, which sets those within rounding of
    // zero to 0.0.
    picture.line(tick == 0.0 ? "grid zero" : "grid", chart.left, y, chart.right, y,
                 tick == 0.0 ? "#888888" : "#e4e4e4");
    picture.line("tick y", chart.left - 5.0, y, chart.left, y, "#000000");
    // Right-aligned, ending 4 short of the tick mark's outer end.
    picture.text("tick-label y", tick_label(tick, chart.y.decimals), chart.left - 9.0, y + 4.5,
                 Anchor::end);
  }
  picture.rect("plot-frame", chart.left, chart.top, chart.right - chart.left,
               chart.bottom - chart.top, "", "#000000");
  picture.text("axis-label", xLabel, (chart.left + chart.right) / 2.0, chart.bottom + 44.0,
               Anchor::middle, 15);
  picture
      .text("axis-label", yLabel, chart.left - 70.0, (chart.top + chart.bottom) / 2.0,
            Anchor::middle, 15)
      .rotateDegrees = -90.0;
}

}  // namespace canvas
