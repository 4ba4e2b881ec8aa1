// The pole-figure picture. The files hold the projected points (X along sample axis 1, Y
// along sample axis 2, both hemispheres folded into the disc), so no projection is done
// here: a point (X, Y) is drawn at centre + radius * (X, -Y) in page coordinates.
#include "twinplot/pole_figure.h"

#include <cstdio>

#include "twinplot/legend.h"
#include "twinplot/palette.h"
#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"
#include "twinplot/svg_document.h"

namespace twinplot {

namespace {

constexpr int page_width = 800;
constexpr int page_height = 640;
constexpr double centre_x = 320.0;
constexpr double centre_y = 340.0;
constexpr double radius = 250.0;
constexpr double marker_radius = 2.5;
constexpr double legend_x = 615.0;

std::string matrix_file_name(int family) {
  return std::to_string(family) + "-MATRIX.TXT";
}

std::string twin_file_name(const std::string& prefix, int rank) {
  char name[32];
  std::snprintf(name, sizeof name, "%s-TWIN-%02d.TXT", prefix.c_str(), rank);
  return name;
}

int find_family(const std::filesystem::path& dir) {
  std::vector<int> found;
  for (int family : {100, 110, 111}) {
    if (std::filesystem::exists(dir / matrix_file_name(family))) found.push_back(family);
  }
  if (found.empty()) {
    throw PlotError("no pole-figure files in " + display_name(dir) +
                    ": found none of 100-MATRIX.TXT, 110-MATRIX.TXT, 111-MATRIX.TXT");
  }
  if (found.size() > 1) {
    std::string families;
    for (int family : found) families += (families.empty() ? "" : ", ") + std::to_string(family);
    throw PlotError(display_name(dir) + " holds the pole-figure files of the families " + families +
                    ": choose one with --family");
  }
  return found.front();
}

PoleSeries read_series(const std::filesystem::path& file, int rank) {
  PoleSeries series;
  series.rank = rank;
  series.file = display_name(file);
  for (const Record& record : read_records(file, 2)) {
    if (record.finite()) {
      series.points.push_back({record.value[0], record.value[1]});
    } else {
      ++series.skipped;
    }
  }
  return series;
}

std::string series_class(int rank) {
  if (rank == 0) return "pole matrix";
  char name[32];
  std::snprintf(name, sizeof name, "pole variant-%02d", rank);
  return name;
}

std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void draw_frame(SvgDocument& svg) {
  const double left = centre_x - radius;
  const double right = centre_x + radius;
  const double top = centre_y - radius;
  const double bottom = centre_y + radius;
  svg.element("line", {{"class", "axis"},
                       {"x1", left},
                       {"y1", centre_y},
                       {"x2", right},
                       {"y2", centre_y},
                       {"stroke", "#bbbbbb"},
                       {"stroke-dasharray", "4 4"}});
  svg.element("line", {{"class", "axis"},
                       {"x1", centre_x},
                       {"y1", top},
                       {"x2", centre_x},
                       {"y2", bottom},
                       {"stroke", "#bbbbbb"},
                       {"stroke-dasharray", "4 4"}});
  svg.element("circle", {{"class", "unit-circle"},
                         {"cx", centre_x},
                         {"cy", centre_y},
                         {"r", radius},
                         {"fill", "none"},
                         {"stroke", "#000000"},
                         {"stroke-width", 1.5}});
}

// Drawn over the markers, with a white outline so that they stay legible in a dense figure.
void draw_axis_labels(SvgDocument& svg) {
  const auto label = [&svg](const char* name, double x, double y, const char* anchor) {
    svg.text(name, {{"class", "axis-label"},
                    {"x", x},
                    {"y", y},
                    {"text-anchor", anchor},
                    {"font-size", 15},
                    {"font-weight", "bold"},
                    {"stroke", "#ffffff"},
                    {"stroke-width", 3},
                    {"paint-order", "stroke"}});
  };
  label("RD", centre_x + radius + 10.0, centre_y + 5.0, "start");
  label("TD", centre_x, centre_y - radius - 10.0, "middle");
  label("ND", centre_x + 8.0, centre_y + 18.0, "start");
}

}  // namespace

int poles_of_family(int family) {
  switch (family) {
    case 100:
      return 6;
    case 110:
      return 12;
    case 111:
      return 8;
  }
  return 0;
}

PoleFigure load_pole_figure(const std::filesystem::path& dir, int family, int variant) {
  check_input_folder(dir);
  PoleFigure figure;
  figure.family = family == 0 ? find_family(dir) : family;
  figure.variant = variant;
  const std::string prefix = std::to_string(figure.family);

  figure.series.push_back(read_series(dir / matrix_file_name(figure.family), 0));
  for (int rank = 1; rank <= 12; ++rank) {
    if (variant == 0 || variant == rank) {
      figure.series.push_back(read_series(dir / twin_file_name(prefix, rank), rank));
    }
  }
  const PoleSeries& matrix = figure.series.front();
  const int records = static_cast<int>(matrix.points.size()) + matrix.skipped;
  const int per_grain = poles_of_family(figure.family);
  figure.grain_count = records / per_grain;
  figure.last_grain_incomplete = records % per_grain != 0;
  return figure;
}

std::string draw_pole_figure(const PoleFigure& figure) {
  SvgDocument svg(page_width, page_height);

  std::string title = "{" + std::to_string(figure.family) + "} pole figure, " +
                      plural(figure.grain_count, "grain", "grains");
  if (figure.last_grain_incomplete) title += " (and an incomplete one)";
  if (figure.variant != 0) title += ", matrix and variant " + std::to_string(figure.variant);
  draw_title(svg, title,
             "stereographic projection along ND; RD = sample axis 1, TD = sample axis 2, "
             "ND = sample axis 3");
  draw_frame(svg);

  // Rank 12 first and rank 1 last, so that the higher-ranked twins lie on top; the matrix
  // over all of them.
  // One group per series carries its class and colour, which keeps large figures small.
  for (auto it = figure.series.rbegin(); it != figure.series.rend(); ++it) {
    svg.begin_group(
        {{"class", series_class(it->rank)}, {"fill", std::string(rank_colour(it->rank))}});
    for (const auto& point : it->points) {
      svg.element("circle", {{"cx", centre_x + radius * point[0]},
                             {"cy", centre_y - radius * point[1]},
                             {"r", marker_radius}});
    }
    svg.end_group();
  }
  draw_axis_labels(svg);

  double y = 100.0;
  int skipped = 0;
  bool twin_heading_done = false;
  for (const PoleSeries& series : figure.series) {
    legend_rank_row(svg, legend_x, y, series.rank, series.points.size(), twin_heading_done);
    skipped += series.skipped;
  }
  if (skipped > 0) {
    y += 8.0;
    legend_note(svg, legend_x, y, "not finite, skipped: " + std::to_string(skipped));
  }
  return svg.finish();
}

}  // namespace twinplot
