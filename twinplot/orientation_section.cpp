// The sound phi2 = 45 section. Points rather than a density: the twins stay told apart from
// the grains by colour, and a few hundred points already show where the components lie.
// A point's area is proportional to its weight, so the grains (1 - f) outweigh their twins
// (f(n)) as they do in volume; above the marker cap only every k-th point is drawn.
#include "twinplot/orientation_section.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "twinplot/euler_reduction.h"
#include "twinplot/legend.h"
#include "twinplot/palette.h"
#include "twinplot/plot_error.h"
#include "twinplot/section_frame.h"
#include "twinplot/thinning.h"

namespace twinplot {

namespace {

using F = SectionFrame;
constexpr double kLargestMarkerRadius = 3.5;
constexpr double kSmallestMarkerRadius = 0.8;

}  // namespace

std::vector<std::array<double, 2>> section_45_copies(const kernel::Mat3& g) {
  std::vector<std::array<double, 2>> copies;
  for (const kernel::BungeAngles& e : reduced_euler_angles(g)) {
    if (std::fabs(e.phi2 - 45.0) <= kSectionHalfWindowDeg) copies.push_back({e.phi1, e.Phi});
  }
  return copies;
}

OrientationSection build_orientation_section(const Orientations& orientations,
                                             const RowChoice& choice) {
  OrientationSection section;
  section.file = orientations.file;
  section.grainCount = orientations.grainCount;
  section.choice = choice;
  section.skipped = orientations.skipped;
  for (const OrientationRow& row : orientations.rows) {
    const double w = choice.weight_of(row);
    if (!(w > 0.0)) continue;
    ++section.orientations;
    for (const auto& copy : section_45_copies(kernel::bunge_matrix(row.angles))) {
      section.points.push_back({copy[0], copy[1], row.variant, w});
    }
  }
  if (section.orientations == 0) {
    throw PlotError(orientations.file + " has no orientation with weight in " +
                    choice.description());
  }
  return section;
}

Picture draw_orientation_section(const OrientationSection& section) {
  Picture picture;
  picture.width = F::kPageWidth;
  picture.height = F::kPageHeight;
  draw_title(picture,
             "\u03c62 = 45\u00b0 section, " + plural(section.grainCount, "grain", "grains") + " (" +
                 title_file_name(section.file) + ")",
             "Bunge angles reduced by cubic crystal and orthorhombic sample symmetry into "
             "0..90\u00b0; copies with 40\u00b0 \u2264 \u03c62 \u2264 50\u00b0");
  picture
      .text("choice", section.choice.description(), 30.0, F::kPageHeight - 16.0, Anchor::start, 12)
      .fill = "#444444";
  draw_section_axes(picture);

  double heaviest = 0.0;
  for (const SectionPoint& p : section.points) heaviest = std::max(heaviest, p.weight);
  const std::size_t step = thinning_step(section.points.size());
  const std::size_t drawnTotal = (section.points.size() + step - 1) / step;
  const double full = marker_radius(drawnTotal, kLargestMarkerRadius, F::kPlotSide / 2.0);

  // One series per variant and marker size (the weights of a variant are mostly one value).
  std::map<std::pair<int, long>, Shape> series;
  std::array<std::size_t, 13> drawn{};
  std::array<double, 13> rankWeight{};
  for (std::size_t i = 0; i < section.points.size(); i += step) {
    const SectionPoint& p = section.points[i];
    const double r = std::max(kSmallestMarkerRadius, full * std::sqrt(p.weight / heaviest));
    const long sizeKey = std::lround(r * 20.0);
    Shape& markers = series[{p.variant, sizeKey}];
    if (markers.points.empty()) {
      markers.kind = ShapeKind::markers;
      markers.classes = p.variant == 0 ? "grain matrix"
                                       : "grain variant-" + std::string(p.variant < 10 ? "0" : "") +
                                             std::to_string(p.variant);
      markers.fill = std::string(rank_colour(p.variant));
      markers.r = sizeKey / 20.0;
    }
    markers.points.push_back({F::page_x(p.phi1), F::page_y(p.Phi)});
    ++drawn[static_cast<std::size_t>(p.variant)];
    rankWeight[static_cast<std::size_t>(p.variant)] = p.weight;
  }
  // The grains first, the twins over them, rank 1 on top.
  for (auto& [key, shape] : series) {
    if (key.first == 0) picture.shapes.push_back(std::move(shape));
  }
  for (int rank = 12; rank >= 1; --rank) {
    for (auto& [key, shape] : series) {
      if (key.first == rank) picture.shapes.push_back(std::move(shape));
    }
  }
  draw_section_components(picture);

  double y = 100.0;
  const bool weighted = section.choice.part == RowChoice::Part::weighted;
  for (int rank = 0; rank <= 12; ++rank) {
    const std::size_t count = drawn[static_cast<std::size_t>(rank)];
    if (count == 0) continue;
    std::string label = rank == 0 ? "grains" : "variant " + std::to_string(rank);
    if (weighted) label += ", w " + fixed_number(rankWeight[static_cast<std::size_t>(rank)], 2);
    legend_marker(picture, F::kLegendX, y, std::string(rank_colour(rank)),
                  label + " (" + std::to_string(count) + ")");
    y += kLegendRowHeight;
  }
  y += 8.0;
  if (weighted) {
    legend_note(picture, F::kLegendX, y, "point area: volume fraction");
    y += kLegendRowHeight;
  }
  if (step > 1) {
    legend_note(picture, F::kLegendX, y, "1 in " + std::to_string(step) + " points drawn");
    y += kLegendRowHeight;
  }
  if (section.skipped > 0) {
    legend_note(picture, F::kLegendX, y, "not finite, skipped: " + std::to_string(section.skipped));
  }
  return picture;
}

}  // namespace twinplot
