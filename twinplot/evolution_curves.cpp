// The evolution picture, a line chart as the strain sweep is: a plot of fractions from 0 to 1
// against the strain, the legend at its right, the run's loading and twin ratio in the title.
#include "twinplot/evolution_curves.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "canvas/axis_ticks.h"
#include "canvas/legend.h"
#include "canvas/line_chart.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"

namespace twinplot {

using namespace canvas;

namespace {

// Reads an evolution table into rows and draws three of its columns against strain. load_evolution
// keeps the run lines for the title and passes the other lines to parse_row; draw_evolution then
// fixes the scales from the rows before any curve is mapped to the page. The kSeries table drives
// the scaling, the curves and the legend alike, so a curve added there appears in all three.
// Non-finite numbers pass the reader and are dealt with when drawing, where they leave gaps.
struct Series {
  const char* name;
  const char* colour;
  double width;
  double dash;
  const char* label;
  // Points to the EvolutionRow field the curve plots, read as row.*series.value.
  double EvolutionRow::*value;
};

constexpr Series kSeries[3] = {
    {"twin-fraction", "#d62728", 3.0, 0.0, "accumulated twin fraction",
     &EvolutionRow::twinFraction},
    {"reoriented", "#1f77b4", 2.0, 6.0, "reoriented fraction", &EvolutionRow::reoriented},
    {"twin-share", "#2ca02c", 2.0, 0.0, "twin share of the shear", &EvolutionRow::twinShare},
};

// Collects consecutive usable points and emits a polyline at each gap. Rows of good, good, nan,
// good give one line of two points, and the last point leaves no mark.
void draw_series(Picture& picture, const Evolution& evolution, const LineChart& map,
                 const Series& series) {
  std::vector<Point> points;
  const auto flush = [&] {
    if (points.size() > 1) {
      Shape& line = picture.add(ShapeKind::polyline, std::string("series ") + series.name);
      line.points = points;
      line.stroke = series.colour;
      line.strokeWidth = series.width;
      line.dash = series.dash;
    }
    // Clears even when nothing was drawn, so a lone point is not joined to the run after the gap.
    points.clear();
  };
  for (const EvolutionRow& row : evolution.rows) {
    const double value = row.*series.value;
    if (!on_axis(row.strain) || !on_axis(value)) {
      flush();
      continue;
    }
    points.push_back({map.page_x(row.strain), map.page_y(value)});
  }
  // The last run has no gap after it to end it.
  flush();
}

// The scales: the strains the rows reach, and the fractions on 0 to 1 or as far as they go.
LineChart scales_of(const Evolution& evolution) {
  // Starting from these values keeps strain 0 and the fractions 0 to 1 on the axes whatever the
  // rows hold. Strains of 0.1 to 0.5 give an axis range of 0 to 0.5 before rounding.
  double strainLow = 0.0, strainHigh = 0.0, low = 0.0, high = 1.0;
  bool any = false;
  for (const EvolutionRow& row : evolution.rows) {
    if (!on_axis(row.strain)) continue;
    strainLow = any ? std::min(strainLow, row.strain) : std::min(0.0, row.strain);
    strainHigh = any ? std::max(strainHigh, row.strain) : std::max(0.0, row.strain);
    any = true;
    for (const Series& series : kSeries) {
      const double value = row.*series.value;
      if (!on_axis(value)) continue;
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
  // With no usable row, or with zero strains alone, the range is empty; widening it to 0..1 avoids
  // a scale of zero length.
  if (!(strainHigh > strainLow)) strainHigh = strainLow + 1.0;
  LineChart chart;
  chart.x = nice_scale(strainLow, strainHigh, 10);
  chart.y = nice_scale(low, high, 6);
  return chart;
}

// A text of the file as the page may show it: control bytes as '?'.
std::string shown(std::string text) {
  for (char& c : text) {
    // The cast matters where char is signed: without it the bytes of UTF-8 letters would be
    // negative, fall below 0x20 and turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// The value of a "# run: key = value" line, or empty.
std::string run_value(const Evolution& evolution, std::string_view key) {
  // Including " = " in the match stops a key from matching a longer one that begins with it. The
  // first matching line wins.
  const std::string start = std::string(key) + " = ";
  for (const std::string& line : evolution.run) {
    if (line.rfind(start, 0) == 0) return line.substr(start.size());
  }
  return "";
}

// Fills the row only after the whole line has parsed, so a refused line leaves it as it was. A
// line with too few fields, or with text after the last, is refused.
bool parse_row(std::string_view line, EvolutionRow& row) {
  double values[runtime::kEvolutionColumns.size()];
  const char* at = line.data();
  const char* end = at + line.size();
  for (double& value : values) {
    while (at != end && (*at == ' ' || *at == '\t')) ++at;
    // from_chars does not skip blanks, hence the loop before it. It accepts nan and inf, which
    // become gaps in the curves, but a number too large for a double is an error.
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || next == at) return false;
    at = next;
  }
  while (at != end && (*at == ' ' || *at == '\t' || *at == '\r')) ++at;
  if (at != end) return false;
  // Indices follow the file's column order, counted from 0: strain, twin, twin_fraction,
  // reoriented.
  row.strain = values[1];
  row.twinShare = values[4];
  row.twinFraction = values[6];
  row.reoriented = values[7];
  return true;
}

}  // namespace

Evolution load_evolution(const std::filesystem::path& file) {
  Evolution evolution;
  evolution.file = runtime::display_name(file.filename());
  std::ifstream in(file);
  if (!in) throw runtime::PlotError("cannot read " + runtime::display_name(file));
  const std::string runStart(runtime::kRunLineStart);
  std::string line;
  // Counts blank and '#' lines too, so the number in an error message is the line an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    // A blank line in a file with CRLF endings arrives as "\r". A line of spaces is not blank here
    // and is refused as a row.
    if (line.empty() || line == "\r") continue;
    if (line[0] == '#') {
      if (line.rfind(runStart, 0) == 0) evolution.run.push_back(line.substr(runStart.size()));
      continue;
    }
    EvolutionRow row;
    row.line = number;
    if (!parse_row(line, row)) {
      throw runtime::PlotError(
          runtime::display_name(file) + ":" + std::to_string(number) + ": not a row of " +
          std::to_string(runtime::kEvolutionColumns.size()) +
          " numbers (step strain M slip twin twin_shear twin_fraction reoriented)");
    }
    evolution.rows.push_back(row);
  }
  return evolution;
}

Picture draw_evolution(const Evolution& evolution) {
  Picture picture;
  picture.width = kLineChartWidth;
  picture.height = kLineChartHeight;
  std::string subtitle = run_value(evolution, "loading");
  const std::string ratio = run_value(evolution, "twin-ratio");
  if (!ratio.empty()) subtitle += ", twin ratio r = " + ratio;
  const std::string grains = run_value(evolution, "grains");
  if (!grains.empty()) subtitle += ", " + grains + " grains";
  // The file name and run values come from outside, so they pass through shown before reaching the
  // page.
  draw_title(picture, shown("Twinning against strain: " + evolution.file), shown(subtitle));
  const LineChart map = scales_of(evolution);
  draw_line_chart_axes(picture, map, "von Mises equivalent strain", "volume fraction, share");
  for (const Series& series : kSeries) draw_series(picture, evolution, map, series);
  double y = 100.0;
  for (const Series& series : kSeries) {
    legend_line(picture, kLineChartLegendX, y, series.colour, series.label, series.width,
                series.dash);
    y += kLegendRowHeight;
  }
  return picture;
}

}  // namespace twinplot
