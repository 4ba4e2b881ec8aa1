// The phi2 = 45 degree section, drawn as texture people draw it: phi1 from 0 at the left to
// 90 at the right, Phi from 0 at the top to 90 at the bottom. The angles in the files are
// folded into 0..90 degrees, so this square holds every record.
#include "twinplot/euler_section.h"

#include <cstdio>

#include "twinplot/legend.h"
#include "twinplot/palette.h"
#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"
#include "twinplot/svg_document.h"

namespace twinplot {

namespace {

constexpr int page_width = 860;
constexpr int page_height = 640;
constexpr double plot_left = 90.0;
constexpr double plot_top = 90.0;
constexpr double pixels_per_degree = 5.0;
constexpr double plot_side = 90.0 * pixels_per_degree;
constexpr double marker_radius = 3.0;
constexpr double legend_x = 620.0;

double page_x(double phi1) {
  return plot_left + pixels_per_degree * phi1;
}
double page_y(double Phi) {
  return plot_top + pixels_per_degree * Phi;
}

std::string twin_file_name(int rank) {
  char name[32];
  std::snprintf(name, sizeof name, "PHIS-TWIN-%02d.TXT", rank);
  return name;
}

// Records are (Phi, phi1, phi2), in that order.
SectionSeries read_series(const std::filesystem::path& file, int rank) {
  SectionSeries series;
  series.rank = rank;
  series.file = display_name(file);
  for (const Record& record : read_records(file, 3)) {
    if (!record.finite()) {
      ++series.skipped;
    } else if (!in_section_45(record.value[2])) {
      ++series.outside;
    } else {
      series.points.push_back({record.value[1], record.value[0]});
    }
  }
  return series;
}

std::string series_class(int rank) {
  if (rank == 0) return "grain matrix";
  char name[32];
  std::snprintf(name, sizeof name, "grain variant-%02d", rank);
  return name;
}

void draw_axes(SvgDocument& svg) {
  const double right = plot_left + plot_side;
  const double bottom = plot_top + plot_side;
  for (int degrees = 0; degrees <= 90; degrees += 15) {
    const double x = page_x(degrees);
    const double y = page_y(degrees);
    const std::string label = std::to_string(degrees);
    if (degrees != 0 && degrees != 90) {
      svg.line("grid", x, plot_top, x, bottom, "#e4e4e4");
      svg.line("grid", plot_left, y, right, y, "#e4e4e4");
    }
    svg.line("tick phi1", x, bottom, x, bottom + 5.0, "#000000");
    svg.text(
        label,
        {{"class", "tick-label phi1"}, {"x", x}, {"y", bottom + 20.0}, {"text-anchor", "middle"}});
    svg.line("tick Phi", plot_left - 5.0, y, plot_left, y, "#000000");
    svg.text(label, {{"class", "tick-label Phi"},
                     {"x", plot_left - 9.0},
                     {"y", y + 4.5},
                     {"text-anchor", "end"}});
  }
  svg.element("rect", {{"class", "plot-frame"},
                       {"x", plot_left},
                       {"y", plot_top},
                       {"width", plot_side},
                       {"height", plot_side},
                       {"fill", "none"},
                       {"stroke", "#000000"}});
  svg.text("\u03c61 (degrees)", {{"class", "axis-label"},
                                 {"x", plot_left + plot_side / 2.0},
                                 {"y", bottom + 44.0},
                                 {"text-anchor", "middle"},
                                 {"font-size", 15}});
  const double label_x = plot_left - 48.0;
  const double label_y = plot_top + plot_side / 2.0;
  svg.text("\u03a6 (degrees)",
           {{"class", "axis-label"},
            {"x", label_x},
            {"y", label_y},
            {"text-anchor", "middle"},
            {"font-size", 15},
            {"transform", "rotate(-90 " + svg_number(label_x) + " " + svg_number(label_y) + ")"}});
}

// A label drawn with a white outline under it, so that it stays legible over markers.
void component_label(SvgDocument& svg, const char* name, double x, double y, const char* anchor) {
  svg.text(name, {{"class", "component-label"},
                  {"x", x},
                  {"y", y},
                  {"text-anchor", anchor},
                  {"font-weight", "bold"},
                  {"stroke", "#ffffff"},
                  {"stroke-width", 3},
                  {"paint-order", "stroke"}});
}

void component_mark(SvgDocument& svg, const char* id, double phi1, double Phi) {
  constexpr double half = 7.0;
  svg.element("rect", {{"class", std::string("component ") + id},
                       {"x", page_x(phi1) - half},
                       {"y", page_y(Phi) - half},
                       {"width", 2.0 * half},
                       {"height", 2.0 * half},
                       {"fill", "none"},
                       {"stroke", "#000000"},
                       {"stroke-width", 2}});
}

// The ideal components of fcc rolling textures in this section. Cube (Phi = 0) is the whole
// top edge: at Phi = 0 only phi1 + phi2 is defined.
void draw_components(SvgDocument& svg) {
  const double right = plot_left + plot_side;
  svg.element("line", {{"class", "component cube"},
                       {"x1", plot_left},
                       {"y1", plot_top},
                       {"x2", right},
                       {"y2", plot_top},
                       {"stroke", "#000000"},
                       {"stroke-width", 4}});
  component_label(svg, "Cube (\u03a6 = 0)", plot_left + 8.0, plot_top + 20.0, "start");
  component_mark(svg, "goss", 90.0, 90.0);
  component_label(svg, "Goss", right + 12.0, page_y(90.0) + 4.5, "start");
  component_mark(svg, "brass", 54.7, 90.0);
  component_label(svg, "Brass", page_x(54.7), page_y(90.0) - 14.0, "middle");
  component_mark(svg, "copper", 90.0, 35.3);
  component_label(svg, "Copper", right + 12.0, page_y(35.3) + 4.5, "start");
}

}  // namespace

bool in_section_45(double phi2) {
  return phi2 >= 40.0 && phi2 <= 45.0;
}

EulerSection load_euler_section(const std::filesystem::path& dir, int variant) {
  check_input_folder(dir);
  EulerSection section;
  section.variant = variant;
  section.series.push_back(read_series(dir / "PHIS-MATRIX.TXT", 0));
  for (int rank = 1; rank <= 12; ++rank) {
    if (variant == 0 || variant == rank) {
      section.series.push_back(read_series(dir / twin_file_name(rank), rank));
    }
  }
  return section;
}

std::string draw_euler_section(const EulerSection& section) {
  SvgDocument svg(page_width, page_height);
  std::string title = "\u03c62 = 45\u00b0 section";
  if (section.variant != 0) title += ", matrix and variant " + std::to_string(section.variant);
  draw_title(svg, title,
             "Bunge Euler angles as written (folded into 0..90\u00b0); records with "
             "40\u00b0 \u2264 \u03c62 \u2264 45\u00b0");
  draw_axes(svg);

  for (auto it = section.series.rbegin(); it != section.series.rend(); ++it) {
    svg.begin_group(
        {{"class", series_class(it->rank)}, {"fill", std::string(rank_colour(it->rank))}});
    for (const auto& point : it->points) {
      svg.element("circle",
                  {{"cx", page_x(point[0])}, {"cy", page_y(point[1])}, {"r", marker_radius}});
    }
    svg.end_group();
  }
  draw_components(svg);

  double y = 100.0;
  int skipped = 0;
  int outside = 0;
  bool twin_heading_done = false;
  for (const SectionSeries& series : section.series) {
    legend_rank_row(svg, legend_x, y, series.rank, series.points.size(), twin_heading_done);
    skipped += series.skipped;
    outside += series.outside;
  }
  y += 8.0;
  if (outside > 0) {
    legend_note(svg, legend_x, y, "outside 40..45\u00b0, not shown: " + std::to_string(outside));
    y += legend_row_height;
  }
  if (skipped > 0) legend_note(svg, legend_x, y, "not finite, skipped: " + std::to_string(skipped));
  return svg.finish();
}

}  // namespace twinplot
