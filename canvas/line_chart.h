// The frame of a line chart (the strain sweep, texevolve's evolution): a plot area at fixed page
// coordinates with its value-to-page mapping, the grid, ticks and tick labels of both axes, the
// frame and the axis labels. The lines and legends are the picture's own.
#pragma once

#include <string>

#include "canvas/axis_ticks.h"
#include "canvas/picture.h"

namespace canvas {

// The page of a line chart: 860 x 500 with the plot at x 100..600, y 80..420 and the legend
// from x 625.
inline constexpr int kLineChartWidth = 860;
inline constexpr int kLineChartHeight = 500;
inline constexpr double kLineChartLegendX = 625.0;

struct LineChart {
  AxisScale x;
  AxisScale y;
  double left = 100.0;
  double right = 600.0;
  double top = 80.0;
  double bottom = 420.0;

  double page_x(double value) const {
    return left + (value - x.low) / (x.high - x.low) * (right - left);
  }
  double page_y(double value) const {
    return bottom - (value - y.low) / (y.high - y.low) * (bottom - top);
  }
};

// Grid lines at every tick (the one at y = 0 darker), ticks and their labels, the frame, and the
// two axis labels.
void draw_line_chart_axes(Picture& picture, const LineChart& chart, const std::string& xLabel,
                          const std::string& yLabel);

}  // namespace canvas
