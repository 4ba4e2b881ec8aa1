// The sections are rasters of f_A - f_B interpolated between the grid's points, each pixel
// coloured from blue (A below B) through white (equal) to red (A above B).
#include "twinplot/compare_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas/legend.h"
#include "canvas/palette.h"
#include "runtime/number_text.h"

namespace twinplot {

using namespace texture;
using namespace canvas;

namespace {

// Sections 90 degrees wide start kSection + kGap = 270 apart, at x = 70, 340, 610 and so on. kTop
// leaves room above them for the title and the section labels.
constexpr double kLeft = 70.0, kTop = 110.0, kSection = 230.0, kGap = 40.0;

// A round limit of the scale: 1, 2 or 5 times a power of ten at or above largest.
double round_up(double largest) {
  // Written as a negation so that NaN is caught along with zero and negative values. Two equal
  // textures have a largest difference of 0 and get the limit 1, which avoids the logarithm of 0
  // here and a division by 0 in the callers.
  if (!(largest > 0.0)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(largest)));
  // The first multiple that reaches the value wins: 3.2 has the power 1 and gives 5, 0.07 has the
  // power 0.01 and gives 0.1.
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= largest) return m * power;
  }
  // A fallback for when rounding in log10 or pow leaves even the last multiple just short of the
  // value.
  return 10.0 * power;
}

std::string number(double value, int decimals) {
  return runtime::fixed_number(value, decimals);
}

// Weights the four grid points around the angles by nearness: u = 3.25 takes 0.75 of column 3 and
// 0.25 of column 4. The angles must not be negative, and the grid needs at least two points each
// way. Note that at() takes the Phi index before the phi1 index.
double bilinear(const OdfSections& s, std::size_t section, double phi1Deg, double phiDeg) {
  const double u = phi1Deg / OdfSections::kStepDeg, v = phiDeg / OdfSections::kStepDeg;
  // Stopping at the last but one point keeps i + 1 inside the grid. An angle on the far edge then
  // falls in the last cell with the full weight on its outer side, so the edge value is still
  // exact.
  const int i = std::min(static_cast<int>(u), s.phi1Count - 2);
  const int j = std::min(static_cast<int>(v), OdfSections::kSide - 2);
  const double a = u - i, b = v - j;
  return (1 - a) * (1 - b) * s.at(section, j, i) + a * (1 - b) * s.at(section, j, i + 1) +
         (1 - a) * b * s.at(section, j + 1, i) + a * b * s.at(section, j + 1, i + 1);
}

}  // namespace

Picture draw_compare_figure(const CompareFigure& figure) {
  const TextureComparison& c = figure.comparison;
  const OdfSections& d = c.difference;
  const std::size_t sections = d.phi2.size();
  // A phi1 span above 90 degrees doubles the width to 460, so that a span of 180 keeps the same
  // degrees per pixel across as down.
  const double sectionWidth = kSection * (d.phi1_span_deg() / 90.0 > 1.0 ? 2.0 : 1.0);
  Picture picture;
  // Three sections of 230 give 70 + 3 * 270 + 120 = 1000, where the 120 holds the colour bar and
  // its labels. The width may still grow at the end, once the place of the component legend is
  // known.
  picture.width = static_cast<int>(kLeft + sections * (sectionWidth + kGap) + 120.0);
  picture.width = std::max(picture.width, 940);
  picture.height = static_cast<int>(kTop + kSection + 420.0);
  draw_title(
      picture,
      "Texture A \u2212 B: " + title_file_name(figure.nameA) + " \u2212 " +
          title_file_name(figure.nameB),
      "texture difference \u222b(f_A \u2212 f_B)\u00b2 dg = " + number(c.textureDifference, 4) +
          " MRD\u00b2, correlation of f_A and f_B = " + number(c.correlation, 4));

  double largest = 0.0;
  // One limit serves all sections, so a colour means the same difference in each of them. It
  // bounds the magnitude, which keeps 0 in the middle of the scale, and interpolated values
  // divided by it stay within -1 and 1.
  for (const double v : d.f) largest = std::max(largest, std::fabs(v));
  const double limit = round_up(largest);
  for (std::size_t s = 0; s < sections; ++s) {
    const double x = kLeft + s * (sectionWidth + kGap);
    const int w = static_cast<int>(sectionWidth), h = static_cast<int>(kSection);
    // The raster is filled completely before the next shape is added, so nothing here depends on
    // the reference outliving that call.
    Shape& raster = picture.add(ShapeKind::raster, "difference-section");
    raster.x = x;
    raster.y = kTop;
    raster.width = w;
    raster.height = h;
    raster.rasterWidth = w;
    raster.rasterHeight = h;
    raster.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int r = 0; r < h; ++r) {
      for (int col = 0; col < w; ++col) {
        // Angles are taken at pixel centres: column 0 of 230 over 90 degrees samples phi1 = 0.196,
        // not 0. Phi grows downwards with the row.
        const double phi1 = (col + 0.5) / w * d.phi1_span_deg(), phi = (r + 0.5) / h * 90.0;
        raster.pixels[static_cast<std::size_t>(r) * w + col] =
            diverging_colour(bilinear(d, s, phi1, phi) / limit);
      }
    }
    picture.rect("section-frame", x, kTop, w, h, "", "#000000", 1.0);
    picture.text("section-label", "\u03c6\u2082 = " + number(d.phi2[s], 0) + "\u00b0", x + w / 2.0,
                 kTop - 10.0, Anchor::middle, 13.0);
    picture.text("tick-label x", "0", x, kTop + h + 16.0, Anchor::middle, 11.0);
    picture.text("tick-label x", number(d.phi1_span_deg(), 0), x + w, kTop + h + 16.0,
                 Anchor::middle, 11.0);
    picture.text("axis-label", "\u03c6\u2081", x + w / 2.0, kTop + h + 18.0, Anchor::middle, 12.0);
    // The sections share their Phi axis, so only the leftmost one carries its labels, with 0 at
    // the top.
    if (s == 0) {
      picture.text("tick-label y", "0", x - 6.0, kTop + 4.0, Anchor::end, 11.0);
      picture.text("tick-label y", "90", x - 6.0, kTop + h + 4.0, Anchor::end, 11.0);
      picture.text("axis-label", "\u03a6", x - 24.0, kTop + h / 2.0, Anchor::middle, 12.0);
    }
  }
  // The colour bar: +limit at the top, -limit at the bottom.
  const double barX = kLeft + sections * (sectionWidth + kGap) + 10.0;
  Shape& bar = picture.add(ShapeKind::raster, "colour-bar");
  bar.x = barX;
  bar.y = kTop;
  bar.width = 18.0;
  bar.height = kSection;
  bar.rasterWidth = 1;
  bar.rasterHeight = static_cast<int>(kSection);
  // Row centres run from 1 - 1/230 at the top to the same value negated at the bottom, through the
  // same colour function as the sections, so the bar matches them.
  for (int r = 0; r < bar.rasterHeight; ++r) {
    bar.pixels.push_back(diverging_colour(1.0 - 2.0 * (r + 0.5) / bar.rasterHeight));
  }
  picture.rect("colour-bar-frame", barX, kTop, 18.0, kSection, "", "#000000", 1.0);
  for (int tick = -2; tick <= 2; ++tick) {
    // Tick 2 lands on the top of the bar and tick -2 on its bottom. A limit of 5 is labelled 5.0,
    // 2.5, 0.0, -2.5 and -5.0.
    const double y = kTop + kSection / 2.0 - tick * kSection / 4.0;
    picture.line("tick bar", barX + 18.0, y, barX + 22.0, y, "#000000");
    picture.text("tick-label bar", number(limit * tick / 2.0, limit < 2.0 ? 2 : 1), barX + 25.0,
                 y + 4.0, Anchor::start, 11.0);
  }
  picture.text("bar-title", "MRD", barX, kTop - 10.0, Anchor::start, 12.0);

  // The components: A and B side by side per component, the difference under its name.
  const auto& components = texture_components();
  // One group more than there are components: the last, k == components.size(), is the share
  // within none of them and must not be used to index components.
  const std::size_t groups = components.size() + 1;
  const double top = kTop + kSection + 80.0, height = 200.0, groupWidth = 74.0;
  // Starting at 1 keeps the axis top at 1 % or more, so the bar heights never divide by 0 even
  // when every fraction is 0.
  double most = 1.0;
  for (std::size_t k = 0; k < components.size(); ++k) {
    most = std::max({most, c.componentsA.percent(k), c.componentsB.percent(k)});
  }
  most = round_up(std::max({most, c.componentsA.none_percent(), c.componentsB.none_percent()}));
  const double bottom = top + height;
  for (int tick = 0; tick <= 5; ++tick) {
    const double y = bottom - height * tick / 5.0;
    picture.line("grid", kLeft, y, kLeft + groups * groupWidth, y, "#dddddd");
    // A fifth of a top below 5 is not a whole number, for example 0.4 for a top of 2, so such
    // labels get one decimal.
    picture.text("tick-label y", number(most * tick / 5.0, most < 5.0 ? 1 : 0), kLeft - 8.0,
                 y + 4.0, Anchor::end, 11.0);
  }
  Shape& axis = picture.text("axis-label", "volume fraction (%)", kLeft - 44.0, top + height / 2.0,
                             Anchor::middle, 12.0);
  axis.rotateDegrees = -90.0;
  for (std::size_t k = 0; k < groups; ++k) {
    const bool none = k == components.size();
    const double a = none ? c.componentsA.none_percent() : c.componentsA.percent(k);
    const double b = none ? c.componentsB.none_percent() : c.componentsB.percent(k);
    const double x = kLeft + k * groupWidth + 11.0;
    // Two bars of 26 with 11 free on either side fill the group width of 74. Their shared edge, x
    // + 26, is where the difference is centred and the name ends.
    picture.rect("bar a", x, bottom - a / most * height, 26.0, a / most * height, "#4a7ab5",
                 "#000000", 0.6);
    picture.rect("bar b", x + 26.0, bottom - b / most * height, 26.0, b / most * height, "#e8a33d",
                 "#000000", 0.6);
    // Placed above the taller bar. Only the plus is added by hand: 12.3 against 10.1 reads +2.2,
    // and equal fractions read +0.0.
    picture.text("value difference", (a >= b ? "+" : "") + number(a - b, 1), x + 26.0,
                 bottom - std::max(a, b) / most * height - 5.0, Anchor::middle, 9.0);
    Shape& label = picture.text("tick-label x", none ? "none" : components[k].name, x + 26.0,
                                bottom + 16.0, Anchor::end, 12.0);
    label.rotateDegrees = -35.0;
  }
  const double legendX = kLeft + groups * groupWidth + 20.0;
  picture.rect("legend a", legendX, top + 4.0, 14.0, 12.0, "#4a7ab5", "#000000", 0.6);
  picture.text("legend", "A", legendX + 20.0, top + 14.0, Anchor::start, 12.0);
  picture.rect("legend b", legendX, top + 24.0, 14.0, 12.0, "#e8a33d", "#000000", 0.6);
  picture.text("legend", "B", legendX + 20.0, top + 34.0, Anchor::start, 12.0);
  picture.text("legend", "A \u2212 B above", legendX, top + 56.0, Anchor::start, 11.0);
  picture.text("legend", "within " + number(figure.componentRadiusDeg, 1) + "\u00b0", legendX,
               top + 72.0, Anchor::start, 11.0);
  // With 13 groups the legend starts at 70 + 13 * 74 + 20 = 1052 and the picture becomes at least
  // 1162 wide, whatever the sections needed.
  picture.width = std::max(picture.width, static_cast<int>(legendX + 110.0));
  return picture;
}

std::string compare_summary_text(const CompareFigure& figure) {
  const TextureComparison& c = figure.comparison;
  char line[256];
  // The names are joined as strings and not printed through the fixed buffer, so a long path is
  // not cut off.
  std::string text = "A: " + figure.nameA + "\nB: " + figure.nameB + "\n";
  std::snprintf(line, sizeof line, "texture index J: A %.4f, B %.4f\n", c.a.textureIndex,
                c.b.textureIndex);
  text += line;
  text += "texture difference: " + number(c.textureDifference, 6) + " MRD^2\n";
  text += "correlation: " + number(c.correlation, 6) + "\n";
  std::snprintf(line, sizeof line, "%-14s %9s %9s %9s\n", "component", "A %", "B %", "A - B");
  text += line;
  const auto& components = texture_components();
  // Runs one step past the last component for the row of none; the flag is tested before
  // components is indexed.
  for (std::size_t k = 0; k <= components.size(); ++k) {
    const bool none = k == components.size();
    const double a = none ? c.componentsA.none_percent() : c.componentsA.percent(k);
    const double b = none ? c.componentsB.none_percent() : c.componentsB.percent(k);
    // The + flag writes a sign on positive and zero differences too. A name longer than 14
    // characters pushes its row's columns to the right and is not shortened.
    std::snprintf(line, sizeof line, "%-14s %9.2f %9.2f %+9.2f\n",
                  none ? "none" : components[k].name.c_str(), a, b, a - b);
    text += line;
  }
  return text;
}

std::string compare_data_text(const CompareFigure& figure) {
  const TextureComparison& c = figure.comparison;
  const OdfSections& d = c.difference;
  std::string text = "# twinplot compare: A " + figure.nameA + ", B " + figure.nameB + "\n";
  text += "# de la Vallee Poussin kernel, half-width " + number(c.a.kernel.halfwidthDeg, 1) +
          " degrees; texture difference " + number(c.textureDifference, 6) +
          " MRD^2, correlation " + number(c.correlation, 6) + "\n";
  text += "# phi1 Phi phi2 f_A f_B f_A-f_B\n";
  // Writes the grid's own points, not the interpolated pixels of the picture. phi1 changes
  // fastest, then Phi, then phi2.
  for (std::size_t s = 0; s < d.phi2.size(); ++s) {
    for (int j = 0; j < OdfSections::kSide; ++j) {
      for (int i = 0; i < d.phi1Count; ++i) {
        // The difference is rounded on its own, not computed from the two printed values: 1.00004
        // and 0.99996 both print as 1.0000 while their difference prints as 0.0001.
        text += number(i * OdfSections::kStepDeg, 1) + " " + number(j * OdfSections::kStepDeg, 1) +
                " " + number(d.phi2[s], 1) + " " + number(c.a.sections.at(s, j, i), 4) + " " +
                number(c.b.sections.at(s, j, i), 4) + " " + number(d.at(s, j, i), 4) + "\n";
      }
    }
  }
  text += "# component A% B% A-B\n";
  const auto& components = texture_components();
  for (std::size_t k = 0; k <= components.size(); ++k) {
    const bool none = k == components.size();
    const double a = none ? c.componentsA.none_percent() : c.componentsA.percent(k);
    const double b = none ? c.componentsB.none_percent() : c.componentsB.percent(k);
    // Tabs separate the fields here, unlike the spaces of the grid rows, so a component name with
    // a space in it stays one field.
    text += (none ? std::string("none") : components[k].name) + "\t" + number(a, 3) + "\t" +
            number(b, 3) + "\t" + number(a - b, 3) + "\n";
  }
  return text;
}

}  // namespace twinplot
