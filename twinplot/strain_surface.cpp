// The strain-surface picture. The colour scale runs from 0 to at least 0.35, just above the
// largest strain that one twin's shear can give (ln sqrt 2 = 0.3466), so that pictures of
// different runs compare; it is cut into bins and each marker takes the colour of its bin,
// the same colour the scale shows for that bin.
#include "twinplot/strain_surface.h"

#include <algorithm>
#include <cmath>

#include "canvas/axis_ticks.h"
#include "canvas/disc_frame.h"
#include "canvas/legend.h"
#include "canvas/palette.h"
#include "runtime/plot_error.h"
#include "texture/record_reader.h"
#include "texture/thinning.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

constexpr DiscPage kPage = kScatterPage;
constexpr Disc kDisc = kPage.disc;
constexpr double kScaleX = 640.0;
constexpr double kScaleTop = 120.0;
// The scale bar is 520 - 120 = 400 pixels tall, so each of its 64 bins takes 6.25 pixels.
constexpr double kScaleBottom = 520.0;
constexpr double kScaleWidth = 22.0;
constexpr int kScaleBins = 64;
constexpr double kSmallestScaleTop = 0.35;

int bin_of(double magnitude, double top) {
  // Clamped before the conversion, which a value past an int (or NaN) would make undefined.
  const double bin = std::floor(magnitude / top * kScaleBins);
  if (!(bin > 0.0)) return 0;
  return bin >= kScaleBins - 1 ? kScaleBins - 1 : static_cast<int>(bin);
}

// |(a, b, c)|, computed as sqrt(a^2 + b^2 + c^2) where the squares fit a double, and on the
// vector scaled by a power of two (the same bits, scaled back) where they would over- or
// underflow.
double length_of(double a, double b, double c) {
  const double largest = std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fabs(c)));
  if (!(largest > 1e150 || (largest < 1e-150 && largest > 0.0))) {
    return std::sqrt(a * a + b * b + c * c);
  }
  const int exponent = -std::ilogb(largest);
  a = std::ldexp(a, exponent);
  b = std::ldexp(b, exponent);
  c = std::ldexp(c, exponent);
  return std::ldexp(std::sqrt(a * a + b * b + c * c), -exponent);
}

std::string bin_colour(int bin) {
  // The colour is taken at the middle of the bin, so bin 0 asks for 0.5 / 64 and bin 63 for 63.5 /
  // 64.
  return sequential_colour((bin + 0.5) / kScaleBins);
}

// A reference direction of the crystal: a small cross and its Miller indices.
void reference_direction(Picture& picture, const char* label, double a, double b, double c,
                         double dx, double dy, Anchor anchor) {
  double x = 0.0;
  double y = 0.0;
  // The result goes unchecked, so a caller must not pass the zero vector. Lengths do not matter:
  // [110] lands at (0.707, 0.707) and [111] at (0.366, 0.366).
  project_upper_hemisphere(a, b, c, x, y);
  const auto [px, py] = kDisc.page_point(x, y);
  picture.line("reference", px - 5.0, py, px + 5.0, py, "#000000", 1.5);
  picture.line("reference", px, py - 5.0, px, py + 5.0, "#000000", 1.5);
  Shape& text = picture.text("axis-label", label, px + dx, py + dy, anchor, 14);
  text.bold = true;
  text.halo = true;
}

void draw_references(Picture& picture) {
  reference_direction(picture, "[100]", 1, 0, 0, 10.0, 5.0, Anchor::start);
  reference_direction(picture, "[010]", 0, 1, 0, 0.0, -10.0, Anchor::middle);
  reference_direction(picture, "[001]", 0, 0, 1, 8.0, 18.0, Anchor::start);
  reference_direction(picture, "[110]", 1, 1, 0, 8.0, -8.0, Anchor::start);
  reference_direction(picture, "[111]", 1, 1, 1, 8.0, -8.0, Anchor::start);
}

void draw_scale(Picture& picture, const AxisScale& scale) {
  const double binHeight = (kScaleBottom - kScaleTop) / kScaleBins;
  picture.text("legend", "|true strain|", kScaleX - 10.0, kScaleTop - 16.0);
  for (int bin = 0; bin < kScaleBins; ++bin) {
    // Each bin a hair taller than its share, so that no white seam shows between bins.
    picture.rect("scale-bin", kScaleX, kScaleBottom - (bin + 1) * binHeight, kScaleWidth,
                 binHeight + 0.5, bin_colour(bin), "");
  }
  // Drawn after the bins, so that their extra half pixel does not cover the outline.
  picture.rect("scale-frame", kScaleX, kScaleTop, kScaleWidth, kScaleBottom - kScaleTop, "",
               "#000000");
  for (double tick : scale.ticks) {
    // Page y grows downwards, so 0 sits at the bottom. With high 0.4 the tick 0.1 falls at 520 -
    // 0.25 * 400 = 420, the edge between bins 15 and 16, in step with bin_of.
    const double y = kScaleBottom - tick / scale.high * (kScaleBottom - kScaleTop);
    picture.line("tick scale", kScaleX + kScaleWidth, y, kScaleX + kScaleWidth + 5.0, y, "#000000");
    picture.text("tick-label scale", tick_label(tick, scale.decimals), kScaleX + kScaleWidth + 9.0,
                 y + 4.5);
  }
}

}  // namespace

bool project_upper_hemisphere(double a, double b, double c, double& x, double& y) {
  const double largest = std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fabs(c)));
  if (largest > 1e150 || (largest < 1e-150 && largest > 0.0)) {
    // The direction alone matters: scaled into the range where the squares fit.
    const int exponent = -std::ilogb(largest);
    a = std::ldexp(a, exponent);
    b = std::ldexp(b, exponent);
    c = std::ldexp(c, exponent);
  }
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
  surface.file = runtime::display_name(file.filename());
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
    point.magnitude = length_of(a, b, c);
    surface.points.push_back(point);
  }
  return surface;
}

Picture draw_strain_surface(const StrainSurface& surface) {
  Picture picture;
  picture.width = kPage.width;
  picture.height = kPage.height;
  const std::size_t count = surface.points.size();
  draw_title(picture,
             "Strain surface of a single crystal: " +
                 plural(static_cast<long long>(count), "direction", "directions") + " (" +
                 surface.file + ")",
             "loading directions in crystal axes, upper-hemisphere stereographic projection "
             "(a direction and its opposite are one point)");
  draw_disc_frame(picture, kDisc, {});

  // A strain beyond the scale's reach (1e300) has no colour: left out and counted.
  double largest = 0.0;
  int tooLarge = 0;
  for (const SurfacePoint& point : surface.points) {
    if (on_axis(point.magnitude)) {
      largest = std::max(largest, point.magnitude);
    } else {
      ++tooLarge;
    }
  }
  const AxisScale scale = nice_scale(0.0, std::max(largest, kSmallestScaleTop), 8);

  // One series of markers per colour bin, every k-th direction above the cap.
  const std::size_t step = thinning_step(count);
  std::vector<std::vector<Point>> byBin(kScaleBins);
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < count; i += step) {
    const SurfacePoint& point = surface.points[i];
    if (!on_axis(point.magnitude)) continue;
    byBin[static_cast<std::size_t>(bin_of(point.magnitude, scale.high))].push_back(
        kDisc.page_point(point.x, point.y));
    ++drawn;
  }
  const double r = marker_radius(drawn, kPage.largestMarkerRadius, kDisc.radius);
  for (int bin = 0; bin < kScaleBins; ++bin) {
    if (byBin[static_cast<std::size_t>(bin)].empty()) continue;
    Shape& markers = picture.add(ShapeKind::markers, "direction");
    markers.points = std::move(byBin[static_cast<std::size_t>(bin)]);
    markers.r = r;
    markers.fill = bin_colour(bin);
  }
  draw_references(picture);
  draw_scale(picture, scale);

  double y = kScaleBottom + 40.0;
  if (step > 1) {
    legend_note(picture, 30.0, kPage.height - 14.0,
                thinning_note(step, drawn, count, "directions"));
  }
  if (surface.skipped > 0) {
    legend_note(picture, kScaleX - 10.0, y,
                "not finite, skipped: " + std::to_string(surface.skipped));
    y += kLegendRowHeight;
  }
  if (tooLarge > 0) {
    legend_note(picture, kScaleX - 10.0, y, "beyond 1e300, skipped: " + std::to_string(tooLarge));
    y += kLegendRowHeight;
  }
  if (surface.zero > 0) {
    legend_note(picture, kScaleX - 10.0, y,
                "zero strain, no direction: " + std::to_string(surface.zero));
  }
  return picture;
}

}  // namespace twinplot
