// The fibre panels: f (MRD) up, the angle along the fibre across, a line a part.
#include "twinplot/fibres_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas/label_placement.h"
#include "canvas/legend.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

// Draws up to three fibre panels side by side, and writes the same curves as a text table. Either
// output has two forms: with an empty before set it shows one curve per fibre, otherwise it pairs
// before and after by index, so both sets must list the same fibres in the same order. The table
// also pairs their points by index. The drawing first finds one vertical scale for every curve,
// then builds the panels, and places the component labels last, when the marks of all panels are
// known.
constexpr double kLeft = 70.0;
constexpr double kTop = 100.0;
constexpr double kPanelWidth = 300.0;
constexpr double kPanelHeight = 260.0;
constexpr double kGap = 60.0;
constexpr const char* kBeforeColour = "#2f6db5";
constexpr const char* kAfterColour = "#d9622b";

// The empty title is returned only for a value outside the three kinds.
std::string panel_title(FibreKind kind) {
  switch (kind) {
    case FibreKind::alpha:
      return "\u03b1 fibre: \u03a6 = 45\u00b0, \u03c6\u2082 = 0\u00b0";
    case FibreKind::beta:
      return "\u03b2 fibre: the largest f near Cu \u2013 S \u2013 B";
    case FibreKind::tau:
      return "\u03c4 fibre: \u03c6\u2081 = 90\u00b0, \u03c6\u2082 = 45\u00b0";
  }
  return {};
}

// Names the angle that runs along the fibre: phi1 for alpha, phi2 for beta, Phi for tau.
std::string axis_title(FibreKind kind) {
  return kind == FibreKind::alpha  ? "\u03c6\u2081 (\u00b0)"
         : kind == FibreKind::beta ? "\u03c6\u2082 (\u00b0)"
                                   : "\u03a6 (\u00b0)";
}

// Rounds up to 1, 1.5, 2, 3, 5 or 10 times a power of ten: 7.3 gives 10, 23 gives 30 and 120 gives
// 150. Values below 1 count as 1 for the power, which keeps the logarithm finite and the top at 1
// or more.
double round_top(double largest) {
  const double power = std::pow(10.0, std::floor(std::log10(std::max(largest, 1.0))));
  for (double m : {1.0, 1.5, 2.0, 3.0, 5.0, 10.0}) {
    if (m * power >= largest) return m * power;
  }
  return 10.0 * power;
}

}  // namespace

Picture draw_fibres_figure(const FibresFigure& figure) {
  Picture picture;
  // Comes to 70 + 900 + 120 + 40 = 1130 wide, room for three panels; a fourth would run off the
  // page.
  picture.width = static_cast<int>(kLeft + 3.0 * kPanelWidth + 2.0 * kGap + 40.0);
  // The 120 below the panels holds the tick labels, axis titles, legend and note on the marks, the
  // lowest of them at 100.
  picture.height = static_cast<int>(kTop + kPanelHeight + 120.0);
  const bool both = !figure.before.empty();
  draw_title(picture,
             "ODF along the rolling fibres, " +
                 plural(figure.grains, figure.counted.noun(), figure.counted.nouns()) + " (" +
                 title_file_name(figure.file) + ")",
             (both ? std::string("before and after twinning") : figure.part) + "; " +
                 "de la Vall\u00e9e Poussin kernel, half-width " +
                 fixed_number(figure.halfwidthDeg, 1) +
                 "\u00b0; cubic crystal and orthorhombic sample symmetry");
  // One maximum over both sets and all fibres gives the panels a common scale, so heights compare
  // across them. Starting at 1 keeps the random level of 1 MRD on the axis.
  double largest = 1.0;
  for (const auto* set : {&figure.before, &figure.after}) {
    for (const Fibre& fibre : *set) {
      for (const FibrePoint& point : fibre.points) largest = std::max(largest, point.f);
    }
  }
  const double top = round_top(largest);
  std::vector<MarkLabel> labels;
  for (std::size_t k = 0; k < figure.after.size(); ++k) {
    const FibreKind kind = figure.after[k].kind;
    const double x0 = kLeft + static_cast<double>(k) * (kPanelWidth + kGap);
    // The beta fibre is plotted from 45 to 90 degrees, the others from 0. Position 60 on beta lies
    // (60 - 45) / 45 * 300 = 100 from the panel's left edge.
    const double from = kind == FibreKind::beta ? 45.0 : 0.0;
    const auto x_of = [&](double position) {
      return x0 + (position - from) / (90.0 - from) * kPanelWidth;
    };
    // Page y grows downwards, so f = 0 sits on the bottom edge and f = top on the upper one.
    const auto y_of = [&](double f) { return kTop + kPanelHeight - f / top * kPanelHeight; };
    for (int tick = 0; tick <= 5; ++tick) {
      const double value = top * tick / 5.0;
      picture.line("grid", x0, y_of(value), x0 + kPanelWidth, y_of(value), "#e4e4e4");
      picture.line("tick y", x0 - 5.0, y_of(value), x0, y_of(value), "#000000");
      // The tops below 5 are 1, 1.5, 2 and 3, whose fifths need one decimal (0.3 for 1.5). From 5
      // up round_top gives multiples of 5, so the ticks are whole numbers. Changing its list of
      // steps can break this.
      picture.text("tick-label y", fixed_number(value, top < 5.0 ? 1 : 0), x0 - 8.0,
                   y_of(value) + 4.0, Anchor::end, 11);
    }
    const double step = kind == FibreKind::beta ? 15.0 : 30.0;
    // Ticks fall at 45, 60, 75 and 90 for beta and at 0, 30, 60 and 90 otherwise. The small margin
    // keeps the one at 90 should the sum round upwards.
    for (double position = from; position <= 90.0 + 1e-9; position += step) {
      picture.line("tick x", x_of(position), kTop + kPanelHeight, x_of(position),
                   kTop + kPanelHeight + 5.0, "#000000");
      picture.text("tick-label x", fixed_number(position, 0), x_of(position),
                   kTop + kPanelHeight + 18.0, Anchor::middle, 11);
    }
    picture.text("axis-label", axis_title(kind), x0 + kPanelWidth / 2.0, kTop + kPanelHeight + 50.0,
                 Anchor::middle, 12);
    picture
        .text("panel-title", panel_title(kind), x0 + kPanelWidth / 2.0, kTop - 12.0, Anchor::middle,
              12)
        .bold = true;
    // Captures this panel's x_of and the common y_of, so it must be called inside the loop that
    // sets them.
    const auto curve = [&](const Fibre& fibre, const char* colour, const char* classes) {
      Shape& line = picture.add(ShapeKind::polyline, classes);
      for (const FibrePoint& point : fibre.points) {
        line.points.push_back({x_of(point.position), y_of(point.f)});
      }
      line.stroke = colour;
      line.strokeWidth = 1.8;
    };
    // The before curve is added first so that the after curve lies over it where they cross.
    if (both) curve(figure.before[k], kBeforeColour, "fibre before");
    curve(figure.after[k], kAfterColour, both ? "fibre after" : "fibre");
    picture.rect("panel-frame", x0, kTop, kPanelWidth, kPanelHeight, "", "#000000");
    for (const FibreMark& mark : fibre_marks(kind)) {
      const Point p{x_of(mark.position), kTop + kPanelHeight};
      picture.circle("component-mark", p[0], p[1], 3.5, "#1f4e9a", "#1f4e9a", 1.0);
      // Labels are gathered here and placed after the loop, in a single call that knows the marks
      // of every panel.
      labels.push_back({{p[0], p[1] - 2.0}, 3.5, mark.label});
    }
  }
  Shape& yLabel = picture.text("axis-label", "f (MRD)", kLeft - 44.0, kTop + kPanelHeight / 2.0,
                               Anchor::middle, 12);
  // Set before the next shape is added, while the reference is sure to be good.
  yLabel.rotateDegrees = -90.0;
  const TextBox page{0.0, 0.0, static_cast<double>(picture.width),
                     static_cast<double>(picture.height)};
  // The call returns the indices of the label shapes in picture.shapes, through which their colour
  // and halo are set.
  for (const std::size_t k : place_mark_labels(picture, labels, page, "component-label", 10.0)) {
    picture.shapes[k].fill = "#1f4e9a";
    picture.shapes[k].halo = true;
  }
  const double legendY = kTop + kPanelHeight + 80.0;
  if (both) {
    picture.line("legend", kLeft, legendY - 4.0, kLeft + 24.0, legendY - 4.0, kBeforeColour, 1.8);
    picture.text("legend", "before twinning", kLeft + 30.0, legendY, Anchor::start, 12);
    picture.line("legend", kLeft + 150.0, legendY - 4.0, kLeft + 174.0, legendY - 4.0, kAfterColour,
                 1.8);
    picture.text("legend", "after", kLeft + 180.0, legendY, Anchor::start, 12);
  }
  picture.text("legend",
               "marks: the components on the fibre (C Cube, G Goss, B Brass, Cu Copper, S, RC "
               "Rotated cube; X Tn: X's twin orientation n)",
               kLeft, legendY + 20.0, Anchor::start, 11);
  return picture;
}

// Writes three header lines, then one row per point, fibre by fibre. Alpha and tau rows have 3
// fields, or 4 with a before set; beta rows have 5, or 8.
std::string fibres_data_text(const FibresFigure& figure) {
  const bool both = !figure.before.empty();
  std::string text = "# fibres of " + figure.file + ", " + std::to_string(figure.grains) + " " +
                     figure.counted.nouns() + "; " +
                     (both ? "before and after twinning" : figure.part) +
                     "; de la Vallee Poussin kernel, half-width " +
                     fixed_number(figure.halfwidthDeg, 2) + " degrees\n";
  text +=
      "# alpha: phi1 at Phi = 45, phi2 = 0; beta: phi2, the largest f within 10 degrees in "
      "phi1 and Phi of the line through Copper, S and Brass; tau: Phi at phi1 = 90, phi2 = "
      "45\n";
  text += both ? "# fibre position f_before f_after (MRD) [beta: phi1_before Phi_before "
                 "phi1_after Phi_after]\n"
               : "# fibre position f (MRD) [beta: phi1 Phi]\n";
  char line[200];
  for (std::size_t k = 0; k < figure.after.size(); ++k) {
    const Fibre& after = figure.after[k];
    for (std::size_t i = 0; i < after.points.size(); ++i) {
      const FibrePoint& a = after.points[i];
      std::string row = std::string(fibre_name(after.kind)) + " " + fixed_number(a.position, 1);
      if (both) {
        // Assumes the before fibre has a point at the same index and position; the position
        // printed is that of the after set.
        const FibrePoint& b = figure.before[k].points[i];
        std::snprintf(line, sizeof line, " %.4f %.4f", b.f, a.f);
        row += line;
        // Beta follows the largest f, so phi1 and Phi vary from point to point and may differ
        // between the sets. On alpha and tau the other two angles are fixed and stand in the
        // header.
        if (after.kind == FibreKind::beta) {
          std::snprintf(line, sizeof line, " %.2f %.2f %.2f %.2f", b.at.phi1, b.at.Phi, a.at.phi1,
                        a.at.Phi);
          row += line;
        }
      } else {
        std::snprintf(line, sizeof line, " %.4f", a.f);
        row += line;
        if (after.kind == FibreKind::beta) {
          std::snprintf(line, sizeof line, " %.2f %.2f", a.at.phi1, a.at.Phi);
          row += line;
        }
      }
      text += row + "\n";
    }
  }
  return text;
}

}  // namespace twinplot
