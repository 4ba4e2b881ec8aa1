// The ODF sections. Each section's levels are a raster of twice the page resolution read off
// the grid by bilinear interpolation; its contour lines come from marching squares on the
// grid itself.
#include "twinplot/odf_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas/label_placement.h"
#include "canvas/legend.h"
#include "canvas/mrd_levels.h"
#include "kernel/quaternion.h"
#include "texture/texture_components.h"
#include "twinplot/density_figure.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

// Draws an ODF estimate as sections at constant phi2, with contours, component marks, a colour bar
// and notes. Layout fixes where each section lies, and draw_section paints one section and
// collects the labels of its marks, which come from component_marks. draw_odf_figure sizes the
// page from the Layout, draws the sections against one shared maximum, and only then places the
// labels. Within a section Phi is the row and phi1 the column, and this order holds for the grid,
// the raster and the contour points. odf_summary_text gives the main numbers as plain text.
constexpr double kSectionSide = 300.0;
constexpr double kGap = 44.0;
constexpr double kLeft = 60.0;
constexpr double kTop = 110.0;
constexpr int kRasterScale = 2;

// Where the sections lie on the page: side by side as squares for phi1 0..90, one under the
// other for phi1 0..360, 2.4 page units a degree of phi1 and 1.8 of Phi.
struct Layout {
  double width = kSectionSide, height = kSectionSide;
  bool stacked = false;
  double span = 90.0;  // phi1 degrees across

  // A span of 360 gives a box 2.4 * 360 = 864 wide and 2.4 * 90 * 0.75 = 162 high; a span of 90
  // keeps the 300 by 300 square.
  explicit Layout(const OdfSections& sections) : span(sections.phi1_span_deg()) {
    if (span > 90.0) {
      stacked = true;
      width = 2.4 * span;
      height = 2.4 * 90.0 * 0.75;
    }
  }
  // Side by side, sections repeat every 300 + 44 = 344 units. An index one past the last is also
  // used, to find where the colour bar starts.
  double x(std::size_t section) const {
    return stacked ? kLeft : kLeft + static_cast<double>(section) * (width + kGap);
  }
  double y(std::size_t section) const {
    // Stacked sections repeat every 162 + 44 + 12 = 218 units.
    return stacked ? kTop + static_cast<double>(section) * (height + kGap + 12.0) : kTop;
  }
  // Linear in both angles, with Phi growing down the page. In the square layout, section 1 at phi1
  // = 45, Phi = 45 lands at (60 + 344 + 150, 110 + 150) = (554, 260).
  Point page_point(std::size_t section, double phi1Deg, double phiDeg) const {
    return {x(section) + phi1Deg / span * width, y(section) + phiDeg / 90.0 * height};
  }
};

// f between the grid points of a section.
double section_value(const OdfSections& sections, std::size_t section, double phi1, double phi) {
  constexpr int kLast = OdfSections::kSide - 1;
  const int lastAcross = sections.phi1Count - 1;
  const double u = std::clamp(phi / OdfSections::kStepDeg, 0.0, static_cast<double>(kLast));
  const double v = std::clamp(phi1 / OdfSections::kStepDeg, 0.0, static_cast<double>(lastAcross));
  // The cell index stops one short of the last grid line so that i + 1 and j + 1 stay on the grid.
  // When u reaches kLast, a becomes 1 and the last row alone counts. This needs at least two
  // columns of phi1.
  const int i = std::min(static_cast<int>(u), kLast - 1),
            j = std::min(static_cast<int>(v), lastAcross - 1);
  const double a = u - i, b = v - j;
  return (1 - a) * ((1 - b) * sections.at(section, i, j) + b * sections.at(section, i, j + 1)) +
         a * ((1 - b) * sections.at(section, i + 1, j) + b * sections.at(section, i + 1, j + 1));
}

// Draws the section and its component marks; their labels are placed once every section is
// drawn (place_mark_labels), so that none covers a tick label of another section.
void draw_section(Picture& picture, const Layout& layout, const OdfSections& sections,
                  std::size_t section, double maximum, std::vector<MarkLabel>& labels) {
  const double x0 = layout.x(section), y0 = layout.y(section);
  Shape& raster = picture.add(ShapeKind::raster, "odf-levels");
  raster.x = x0;
  raster.y = y0;
  raster.width = layout.width;
  raster.height = layout.height;
  raster.rasterWidth = static_cast<int>(layout.width) * kRasterScale;
  raster.rasterHeight = static_cast<int>(layout.height) * kRasterScale;
  // No background colour is needed, as the loop below writes every pixel.
  raster.pixels.resize(static_cast<std::size_t>(raster.rasterWidth) * raster.rasterHeight);
  for (int row = 0; row < raster.rasterHeight; ++row) {
    // Angles are taken at pixel centres: with 600 rows, the first is at 0.075 degrees and the last
    // at 89.925.
    const double phi = (row + 0.5) / raster.rasterHeight * 90.0;
    for (int column = 0; column < raster.rasterWidth; ++column) {
      const double phi1 = (column + 0.5) / raster.rasterWidth * layout.span;
      raster.pixels[static_cast<std::size_t>(row) * raster.rasterWidth + column] =
          mrd_band_colour(mrd_band(section_value(sections, section, phi1, phi)));
    }
  }
  const std::size_t perSection = sections.per_section();
  // f holds the sections one after another, per_section() values each; grid_contours takes a
  // single grid, so this section's stretch is copied out.
  const std::vector<double> values(
      sections.f.begin() + static_cast<long>(section * perSection),
      sections.f.begin() + static_cast<long>((section + 1) * perSection));
  for (int edge = 2; edge < kBandEdgeCount; edge += 2) {
    const double level = band_edge(edge);
    // maximum is that of all the sections, so they are tested against the same levels.
    if (level > maximum) break;
    for (const auto& line : grid_contours(values, OdfSections::kSide, sections.phi1Count, level)) {
      Shape& shape = picture.add(ShapeKind::polyline, "contour");
      for (const Point& p : line) {
        // Contour points come as (Phi index, phi1 index), while page_point takes phi1 first, hence
        // p[1] before p[0].
        shape.points.push_back(
            layout.page_point(section, p[1] * OdfSections::kStepDeg, p[0] * OdfSections::kStepDeg));
      }
      shape.stroke = "#000000";
      shape.strokeWidth = level == 1.0 ? 0.7 : 1.0;
      if (level == 1.0) shape.dash = 3.0;
    }
  }
  picture.rect("section-frame", x0, y0, layout.width, layout.height, "", "#000000", 1.2);
  for (int tick = 0; tick <= static_cast<int>(layout.span); tick += 15) {
    const double at = tick / layout.span * layout.width;
    picture.line("tick phi1", x0 + at, y0, x0 + at, y0 - 5.0, "#000000");
    // Ticks stand every 15 degrees, but only every second one gets a number.
    if (tick % 30 == 0) {
      picture.text("tick-label phi1", std::to_string(tick), x0 + at, y0 - 9.0, Anchor::middle, 11);
    }
  }
  for (int tick = 0; tick <= 90; tick += 15) {
    const double at = tick / 90.0 * layout.height;
    picture.line("tick Phi", x0, y0 + at, x0 - 5.0, y0 + at, "#000000");
    if (tick % 30 == 0) {
      picture.text("tick-label Phi", std::to_string(tick), x0 - 8.0, y0 + at + 4.0, Anchor::end,
                   11);
    }
  }
  picture.text("axis-label", "\u03c6\u2081 \u2192", x0 + layout.width - 2.0, y0 - 24.0, Anchor::end,
               12);
  Shape& down = picture.text("axis-label", "\u03a6 \u2192", x0 - 30.0, y0 + layout.height - 2.0,
                             Anchor::end, 12);
  down.rotateDegrees = 90.0;
  const std::string title = "\u03c6\u2082 = " + fixed_number(sections.phi2[section], 1) + "\u00b0";
  if (layout.stacked) {
    picture
        .text("section-title", title, x0 + layout.width + 12.0, y0 + layout.height / 2.0,
              Anchor::start, 14)
        .bold = true;
  } else {
    picture
        .text("section-title", title, x0 + layout.width / 2.0, y0 + layout.height + 24.0,
              Anchor::middle, 14)
        .bold = true;
  }
  for (const ComponentMark& mark : component_marks(sections.phi2[section], layout.span)) {
    const Point p = layout.page_point(section, mark.angles.phi1, mark.angles.Phi);
    picture.circle(mark.twin ? "component-mark twin" : "component-mark", p[0], p[1], 4.5,
                   mark.twin ? "#ffffff" : "#1f4e9a", "#1f4e9a", 1.5);
    // The label keeps the circle's centre and radius, so that it can later be placed around the
    // mark.
    labels.push_back({p, 4.5, mark.label});
  }
}

std::string degrees(double value) {
  return fixed_number(value, 1);
}

}  // namespace

// Finds each component's marks by going through all its symmetry equivalents, keeping those in the
// box and close to the section, and dropping repeats. The result may be empty. Repeats are looked
// for within one component only, so two components that share a point both get a mark.
std::vector<ComponentMark> component_marks(double sectionPhi2Deg, double phi1SpanDeg) {
  // Rounding can put an angle that belongs on a face of the box slightly outside it. This slack
  // lets such angles in, and the clamp at the end puts them back on the face.
  constexpr double kSlack = 0.01;
  std::vector<ComponentMark> marks;
  const auto inBox = [](double v) { return v >= -kSlack && v <= 90.0 + kSlack; };
  const auto inSpan = [&](double v) { return v >= -kSlack && v <= phi1SpanDeg + kSlack; };
  for (const TextureComponent& component : texture_components()) {
    const bool twin = component.twin();
    const std::string& label = component.shortLabel;
    std::vector<kernel::BungeAngles> found;
    for (const kernel::Quaternion& centre : component.centres) {
      for (const kernel::Quaternion& t : kernel::orthorhombic_sample_rotations()) {
        for (const kernel::Quaternion& s : kernel::cubic_rotations()) {
          // Crystal symmetry multiplies from the left and sample symmetry from the right; swapping
          // them would give orientations that are not equivalent to the centre.
          const kernel::Quaternion e = kernel::product(s, kernel::product(centre, t));
          kernel::BungeAngles a = kernel::bunge_angles(kernel::matrix_of_quaternion(e));
          // An angle that should be 0 may come out as 359.995. Taking off 360 makes it -0.005,
          // which the slack admits and the clamp turns into 0.
          if (a.phi1 > 360.0 - kSlack) a.phi1 -= 360.0;
          if (a.phi2 > 360.0 - kSlack) a.phi2 -= 360.0;
          if (a.Phi < kSlack) {
            // Phi = 0: the same orientation for every phi1 + phi2 = a.phi1 (mod 360).
            double phi1 = std::fmod(a.phi1 - sectionPhi2Deg + 720.0, 360.0);
            if (phi1 > 360.0 - kSlack) phi1 -= 360.0;
            a = {phi1, 0.0, sectionPhi2Deg};
          }
          if (!inSpan(a.phi1) || !inBox(a.Phi) || !inBox(a.phi2)) continue;
          // The small term keeps an equivalent at exactly the limit. Points on the Phi = 0 face
          // were given the section's own phi2 above, so they pass with a difference of 0.
          if (std::abs(a.phi2 - sectionPhi2Deg) > kComponentMarkWithinDeg + 1e-9) continue;
          // Different symmetry pairs often lead to the same angles, and without this test one mark
          // would be drawn several times over.
          const bool seen =
              std::any_of(found.begin(), found.end(), [&](const kernel::BungeAngles& b) {
                return std::abs(a.phi1 - b.phi1) < 0.1 && std::abs(a.Phi - b.Phi) < 0.1 &&
                       std::abs(a.phi2 - b.phi2) < 0.1;
              });
          if (!seen) found.push_back(a);
        }
      }
    }
    for (const kernel::BungeAngles& a : found) {
      marks.push_back({label,
                       {std::clamp(a.phi1, 0.0, phi1SpanDeg), std::clamp(a.Phi, 0.0, 90.0),
                        std::clamp(a.phi2, 0.0, 90.0)},
                       twin});
    }
  }
  return marks;
}

Picture draw_odf_figure(const OdfFigure& figure) {
  const OdfEstimate& estimate = figure.estimate;
  const std::size_t count = estimate.sections.phi2.size();
  Picture picture;
  const Layout layout(estimate.sections);
  // Side by side, x(count) is the place after the last section: three sections give 60 + 3 * 344 =
  // 1092, and the bar stands at 1102. Stacked sections leave 110 units, as their titles are on the
  // right.
  const double barX = layout.stacked ? layout.x(0) + layout.width + 110.0 : layout.x(count) + 10.0;
  // Needs at least one section, as count is unsigned.
  const double plotBottom = layout.y(count - 1) + layout.height;
  picture.width = static_cast<int>(barX + 115.0);  // room for the bar's "max" label
  // The 130 units hold the notes: the last legend row has its baseline at plotBottom + 98 and the
  // frame line is 12 above the page's lower edge.
  picture.height = static_cast<int>(plotBottom + 130.0);
  draw_title(picture,
             "ODF sections, " + plural(figure.grains, figure.choice.noun(), figure.choice.nouns()) +
                 " (" + title_file_name(figure.file) + ")",
             texture_part_description(figure.choice) +
                 "; de la Vall\u00e9e Poussin kernel, half-width " +
                 degrees(estimate.kernel.halfwidthDeg) + "\u00b0; sample symmetry " +
                 (estimate.symmetry == SampleSymmetry::orthorhombic ? "orthorhombic" : "none"));
  // Found before any section is drawn, because it decides the contour levels of all of them and
  // the colour bar.
  double sectionMaximum = 0.0;
  for (double f : estimate.sections.f) sectionMaximum = std::max(sectionMaximum, f);
  std::vector<MarkLabel> labels;
  for (std::size_t section = 0; section < count; ++section) {
    draw_section(picture, layout, estimate.sections, section, sectionMaximum, labels);
  }
  draw_mrd_bar(picture, barX, kTop, std::max(kTop + kSectionSide, plotBottom), sectionMaximum);
  // The label takes the estimate's own maximum, the number the note below prints, which is kept
  // apart from the values on the sections.
  label_mrd_bar_top(picture, barX, kTop, estimate.maximum);
  const TextBox page{0.0, 0.0, static_cast<double>(picture.width),
                     static_cast<double>(picture.height)};
  // The returned values are indices into picture.shapes, so the new labels can be styled after
  // they have been placed.
  for (const std::size_t k : place_mark_labels(picture, labels, page, "component-label", 11.0)) {
    picture.shapes[k].halo = true;
    picture.shapes[k].fill = "#1f4e9a";
  }
  const double noteY = plotBottom + 56.0;
  picture.text("legend maximum",
               "max f = " + fixed_number(estimate.maximum, 2) + " MRD at (" +
                   degrees(estimate.maximumAt.phi1) + ", " + degrees(estimate.maximumAt.Phi) +
                   ", " + degrees(estimate.maximumAt.phi2) +
                   "); texture index J = " + fixed_number(estimate.textureIndex, 3) +
                   "; lines at 1 (dashed), 2, 4, 8 ... MRD",
               kLeft, noteY, Anchor::start, 12);
  picture.circle("legend", kLeft + 4.0, noteY + 18.0, 4.5, "#1f4e9a", "#1f4e9a", 1.5);
  picture.text("legend", "C Cube, G Goss, B Brass, Cu Copper, S, RC Rotated cube", kLeft + 14.0,
               noteY + 22.0, Anchor::start, 12);
  picture.circle("legend", kLeft + 4.0, noteY + 38.0, 4.5, "#ffffff", "#1f4e9a", 1.5);
  picture.text("legend", "X T: the twins of X on its {111} planes", kLeft + 14.0, noteY + 42.0,
               Anchor::start, 12);
  picture
      .text("frame",
            "Bunge angles, sample RD = x, TD = y, ND = z; \u03c6\u2081 across, \u03a6 down", kLeft,
            picture.height - 12.0, Anchor::start, 11)
      .fill = "#444444";
  return picture;
}

std::string odf_summary_text(const OdfEstimate& estimate) {
  return "maximum f = " + fixed_number(estimate.maximum, 2) + " MRD at (" +
         degrees(estimate.maximumAt.phi1) + ", " + degrees(estimate.maximumAt.Phi) + ", " +
         degrees(estimate.maximumAt.phi2) +
         ")\ntexture index J = " + fixed_number(estimate.textureIndex, 3) + "\n";
}

}  // namespace twinplot
