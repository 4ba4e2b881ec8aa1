// The strain-surface picture. The colour scale runs from 0 to at least 0.35, just above the
// largest strain that one twin's shear can give (ln sqrt 2 = 0.3466), so that pictures of
// different runs compare; it is cut into bins and each marker takes the colour of its bin,
// the same colour the scale shows for that bin.
#include "twinplot/strain_surface.h"

#include <algorithm>
#include <cmath>

#include "twinplot/axis_ticks.h"
#include "twinplot/legend.h"
#include "twinplot/palette.h"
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
constexpr double scale_x = 640.0;
constexpr double scale_top = 120.0;
constexpr double scale_bottom = 520.0;
constexpr double scale_width = 22.0;
constexpr int scale_bins = 64;
constexpr double smallest_scale_top = 0.35;

int bin_of(double magnitude, double top) {
  const int bin = static_cast<int>(std::floor(magnitude / top * scale_bins));
  return std::clamp(bin, 0, scale_bins - 1);
}

std::string bin_colour(int bin) {
  return sequential_colour((bin + 0.5) / scale_bins);
}

// A reference direction of the crystal: a small cross and its Miller indices.
void reference_direction(SvgDocument& svg, const char* label, double a, double b, double c,
                         double dx, double dy, const char* anchor) {
  double x = 0.0;
  double y = 0.0;
  project_upper_hemisphere(a, b, c, x, y);
  const double px = centre_x + radius * x;
  const double py = centre_y - radius * y;
  svg.element("path", {{"class", "reference"},
                       {"d", "M" + svg_number(px - 5.0) + " " + svg_number(py) + "H" +
                                 svg_number(px + 5.0) + "M" + svg_number(px) + " " +
                                 svg_number(py - 5.0) + "V" + svg_number(py + 5.0)},
                       {"stroke", "#000000"},
                       {"stroke-width", 1.5}});
  svg.text(label, {{"class", "axis-label"},
                   {"x", px + dx},
                   {"y", py + dy},
                   {"text-anchor", anchor},
                   {"font-size", 14},
                   {"font-weight", "bold"},
                   {"stroke", "#ffffff"},
                   {"stroke-width", 3},
                   {"paint-order", "stroke"}});
}

void draw_frame(SvgDocument& svg) {
  svg.element("circle", {{"class", "unit-circle"},
                         {"cx", centre_x},
                         {"cy", centre_y},
                         {"r", radius},
                         {"fill", "none"},
                         {"stroke", "#000000"},
                         {"stroke-width", 1.5}});
}

void draw_references(SvgDocument& svg) {
  reference_direction(svg, "[100]", 1, 0, 0, 10.0, 5.0, "start");
  reference_direction(svg, "[010]", 0, 1, 0, 0.0, -10.0, "middle");
  reference_direction(svg, "[001]", 0, 0, 1, 8.0, 18.0, "start");
  reference_direction(svg, "[110]", 1, 1, 0, 8.0, -8.0, "start");
  reference_direction(svg, "[111]", 1, 1, 1, 8.0, -8.0, "start");
}

void draw_scale(SvgDocument& svg, const AxisScale& scale) {
  const double bin_height = (scale_bottom - scale_top) / scale_bins;
  svg.text("|true strain|", {{"class", "legend"}, {"x", scale_x - 10.0}, {"y", scale_top - 16.0}});
  for (int bin = 0; bin < scale_bins; ++bin) {
    // Each bin a hair taller than its share, so that no white seam shows between bins.
    svg.element("rect", {{"class", "scale-bin"},
                         {"x", scale_x},
                         {"y", scale_bottom - (bin + 1) * bin_height},
                         {"width", scale_width},
                         {"height", bin_height + 0.5},
                         {"fill", bin_colour(bin)}});
  }
  svg.element("rect", {{"class", "scale-frame"},
                       {"x", scale_x},
                       {"y", scale_top},
                       {"width", scale_width},
                       {"height", scale_bottom - scale_top},
                       {"fill", "none"},
                       {"stroke", "#000000"}});
  for (double tick : scale.ticks) {
    const double y = scale_bottom - tick / scale.high * (scale_bottom - scale_top);
    svg.line("tick scale", scale_x + scale_width, y, scale_x + scale_width + 5.0, y, "#000000");
    svg.text(tick_label(tick, scale.decimals),
             {{"class", "tick-label scale"}, {"x", scale_x + scale_width + 9.0}, {"y", y + 4.5}});
  }
}

}  // namespace

bool project_upper_hemisphere(double a, double b, double c, double& x, double& y) {
  const double length = std::sqrt(a * a + b * b + c * c);
  if (!(length > 0.0)) return false;
  a /= length;
  b /= length;
  c /= length;
  if (c < 0.0) {
    a = -a;
    b = -b;
    c = -c;
  }
  x = a / (1.0 + c);
  y = b / (1.0 + c);
  return true;
}

StrainSurface load_strain_surface(const std::filesystem::path& file) {
  StrainSurface surface;
  surface.file = display_name(file.filename());
  for (const Record& record : read_records(file, 3)) {
    if (!record.finite()) {
      ++surface.skipped;
      continue;
    }
    SurfacePoint point;
    const double a = record.value[0];
    const double b = record.value[1];
    const double c = record.value[2];
    if (!project_upper_hemisphere(a, b, c, point.x, point.y)) {
      ++surface.zero;
      continue;
    }
    point.magnitude = std::sqrt(a * a + b * b + c * c);
    surface.points.push_back(point);
  }
  return surface;
}

std::string draw_strain_surface(const StrainSurface& surface) {
  SvgDocument svg(page_width, page_height);
  const std::size_t count = surface.points.size();
  draw_title(svg,
             "Strain surface of a single crystal: " + std::to_string(count) +
                 (count == 1 ? " direction" : " directions") + " (" + surface.file + ")",
             "loading directions in crystal axes, upper-hemisphere stereographic projection "
             "(a direction and its opposite are one point)");
  draw_frame(svg);

  double largest = 0.0;
  for (const SurfacePoint& point : surface.points) largest = std::max(largest, point.magnitude);
  const AxisScale scale = nice_scale(0.0, std::max(largest, smallest_scale_top), 8);

  for (const SurfacePoint& point : surface.points) {
    svg.element("circle", {{"class", "direction"},
                           {"cx", centre_x + radius * point.x},
                           {"cy", centre_y - radius * point.y},
                           {"r", marker_radius},
                           {"fill", bin_colour(bin_of(point.magnitude, scale.high))}});
  }
  draw_references(svg);
  draw_scale(svg, scale);

  double y = scale_bottom + 40.0;
  if (surface.skipped > 0) {
    legend_note(svg, scale_x - 10.0, y, "not finite, skipped: " + std::to_string(surface.skipped));
    y += legend_row_height;
  }
  if (surface.zero > 0) {
    legend_note(svg, scale_x - 10.0, y,
                "zero strain, no direction: " + std::to_string(surface.zero));
  }
  return svg.finish();
}

}  // namespace twinplot
