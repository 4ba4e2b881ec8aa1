// The component bar chart: percent up, the components across with their names under them.
#include "twinplot/components_figure.h"

#include <algorithm>
#include <cmath>

#include "canvas/legend.h"

namespace twinplot {

using namespace texture;
using namespace canvas;

namespace {

constexpr double kLeft = 80.0;
constexpr double kTop = 100.0;
constexpr double kPlotHeight = 380.0;
// Two bars of kBarWidth take 52 of the 74, leaving 11 free on each side of the pair.
constexpr double kGroupWidth = 74.0;
constexpr double kBarWidth = 26.0;
constexpr const char* kBeforeColour = "#7a9cc6";
constexpr const char* kAfterColour = "#d9622b";

}  // namespace

// Finds one percent scale for all groups first, then places grid, bars, whiskers and labels
// through it. The before and after fractions are indexed in step with table.rows. When
// table.resamples is above 0, both interval lists must hold an entry for every component and one
// more at the end for none; otherwise they are not read.
Picture draw_components_figure(const ComponentsFigure& figure) {
  const ComponentTable& table = figure.table;
  const std::vector<ComponentRow>& components = table.rows;
  const std::size_t groups = components.size() + 1;
  const bool overlap = table.count == ComponentCount::overlap;
  // Names of up to 12 characters share the basic height of 610. Each further character adds 4, so
  // a longest name of 20 gives 642.
  std::size_t longest = 12;
  for (const ComponentRow& row : components) longest = std::max(longest, row.name.size());
  Picture picture;
  picture.width = static_cast<int>(kLeft + groups * kGroupWidth + 40.0);
  // The names run down at 35 degrees under the bars: room for the longest.
  picture.height =
      static_cast<int>(kTop + kPlotHeight + 130.0 + (static_cast<double>(longest) - 12.0) * 4.0);
  draw_title(
      picture,
      std::string(figure.counted.onePart ? "Texture components, "
                                         : "Texture components before and after twinning, ") +
          plural(figure.grains, figure.counted.noun(), figure.counted.nouns()) + " (" +
          title_file_name(figure.file) + ")",
      overlap
          ? "volume fraction within " + fixed_number(table.radiusDeg, 1) +
                "\u00b0 of each component (components may overlap)"
          : "volume fraction of each component, each orientation counted once for the "
            "nearest centre within " +
                fixed_number(table.radiusDeg, 1) + "\u00b0" +
                (table.resamples > 0 ? "; bars: 95 % intervals" : "") +
                (figure.counted.onePart ? "; one part: every grain whole, before = after" : ""));
  double largest = 0.0;
  for (std::size_t k = 0; k < components.size(); ++k) {
    largest = std::max({largest, table.before.percent(k), table.after.percent(k)});
    if (table.resamples > 0) {
      // The upper end of an interval can lie above its bar, so those of the components count
      // towards the scale as well.
      largest = std::max({largest, table.intervals.before[k].high, table.intervals.after[k].high});
    }
  }
  // The share of none is often a bar like the others and has to fit too. The floor of 1 keeps the
  // logarithm and the later division by top defined when all fractions are 0.
  largest = std::max({largest, table.before.none_percent(), table.after.none_percent(), 1.0});
  // A round top: 1, 2 or 5 times a power of ten, ticks a fifth of it apart.
  const double power = std::pow(10.0, std::floor(std::log10(largest)));
  // For 37 the power is 10 and the multiples 10, 20, 50 are tried, which gives 50; exactly 100
  // stays 100. The starting value remains only if rounding leaves every multiple short.
  double top = power;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= largest) {
      top = m * power;
      break;
    }
  }
  const double bottom = kTop + kPlotHeight;
  // Picture y grows downwards, so 0 % lies at 480 and top at 100. With a top of 50, 20 % lies at
  // 480 - 152 = 328.
  const auto y_of = [&](double percent) { return bottom - percent / top * kPlotHeight; };
  for (int tick = 0; tick <= 5; ++tick) {
    const double value = top * tick / 5.0;
    const double y = y_of(value);
    picture.line("grid", kLeft, y, kLeft + groups * kGroupWidth, y, "#dddddd");
    picture.line("tick y", kLeft - 5.0, y, kLeft, y, "#000000");
    // Tops of 1 and 2 have steps of 0.2 and 0.4 and need the decimal; from 5 upwards the steps are
    // whole.
    picture.text("tick-label y", fixed_number(value, top < 5.0 ? 1 : 0), kLeft - 8.0, y + 4.0,
                 Anchor::end, 11);
  }
  Shape& axisLabel = picture.text("axis-label", "volume fraction (%)", kLeft - 48.0,
                                  kTop + kPlotHeight / 2.0, Anchor::middle, 13);
  axisLabel.rotateDegrees = -90.0;
  for (std::size_t k = 0; k < groups; ++k) {
    const bool none = k == components.size();
    const double before = none ? table.before.none_percent() : table.before.percent(k);
    const double after = none ? table.after.none_percent() : table.after.percent(k);
    const double x = kLeft + k * kGroupWidth + (kGroupWidth - 2.0 * kBarWidth) / 2.0;
    // A rectangle is given by its upper edge and its height, hence y_of for the one and the
    // distance down to bottom for the other.
    picture.rect("bar before", x, y_of(before), kBarWidth, bottom - y_of(before), kBeforeColour,
                 "#000000", 0.6);
    picture.rect("bar after", x + kBarWidth, y_of(after), kBarWidth, bottom - y_of(after),
                 kAfterColour, "#000000", 0.6);
    if (table.resamples > 0) {
      // The 95 % intervals as whiskers over the bars.
      const FractionInterval& low = table.intervals.before[k];
      // Here low and high name the before and after intervals, not the ends of one interval; each
      // has its own low and high end. The whiskers stand at the bar centres, half and one and a
      // half bar widths from x.
      const FractionInterval& high = table.intervals.after[k];
      picture.line("interval before", x + kBarWidth / 2.0, y_of(low.low), x + kBarWidth / 2.0,
                   y_of(low.high), "#000000", 1.0);
      picture.line("interval after", x + 1.5 * kBarWidth, y_of(high.low), x + 1.5 * kBarWidth,
                   y_of(high.high), "#000000", 1.0);
    }
    picture.text("value before", fixed_number(before, 1), x + kBarWidth / 2.0, y_of(before) - 4.0,
                 Anchor::middle, 9);
    picture.text("value after", fixed_number(after, 1), x + 1.5 * kBarWidth, y_of(after) - 4.0,
                 Anchor::middle, 9);
    const std::string name = none ? "none" : components[k].name;
    // The name ends at the shared edge of the two bars and, once turned, runs down to the left
    // from there, which is why long names need a taller picture.
    Shape& label =
        picture.text("tick-label x", name, x + kBarWidth, bottom + 16.0, Anchor::end, 12);
    label.rotateDegrees = -35.0;
  }
  picture.rect("plot-frame", kLeft, kTop, groups * kGroupWidth, kPlotHeight, "", "#000000");
  // Measured back from the right edge of the plot, so the legend moves with the number of groups.
  // It sits above the frame, where no bar reaches, with its second entry 130 further right.
  const double legendX = kLeft + groups * kGroupWidth - 260.0;
  picture.rect("legend", legendX, kTop - 32.0, 14.0, 14.0, kBeforeColour, "#000000", 0.6);
  picture.text("legend", "before twinning", legendX + 20.0, kTop - 20.0, Anchor::start, 12);
  picture.rect("legend", legendX + 130.0, kTop - 32.0, 14.0, 14.0, kAfterColour, "#000000", 0.6);
  picture.text("legend", "after", legendX + 150.0, kTop - 20.0, Anchor::start, 12);
  return picture;
}

}  // namespace twinplot
