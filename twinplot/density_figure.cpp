// The density pole figure. The filled levels are a raster of twice the page resolution,
// read off the grid by bilinear interpolation at each pixel's pole; the contour lines come
// from marching squares on the grid itself, in polar angle and azimuth, and are projected
// point by point, so both follow the projection exactly.
#include "twinplot/density_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "canvas/disc_frame.h"
#include "canvas/legend.h"
#include "canvas/mrd_levels.h"
#include "kernel/angles.h"

namespace twinplot {

using namespace texture;
using namespace canvas;

namespace {

// Turns a finished density grid into a page: title, coloured raster, contour lines, disc frame and
// labels, colour bar and captions, in that order. The two colour layers cross the projection in
// opposite directions. The raster goes from page to grid, asking polar_of_radius which pole a
// pixel shows, while the contours go from grid to page through page_point and projected_radius.
// Those two radius functions must therefore stay exact inverses for each projection, or lines and
// colours drift apart.
constexpr DiscPage kPage = kDensityPage;
constexpr Disc kDisc = kPage.disc;
constexpr int kRasterScale = 2;
constexpr double kBarX = 650.0;
constexpr double kBarTop = 110.0;
constexpr double kBarBottom = 560.0;
constexpr double kBarWidth = 24.0;

// Azimuth 0 points right and 90 points up; the sine is subtracted because page y grows downwards.
// A pole at polar angle 90 lands on the rim in both projections.
Point page_point(Projection projection, double polarDeg, double azimuthDeg) {
  const double r = projected_radius(projection, polarDeg) * kDisc.radius;
  return {kDisc.centreX + r * std::cos(azimuthDeg * kernel::kRadiansPerDegree),
          kDisc.centreY - r * std::sin(azimuthDeg * kernel::kRadiansPerDegree)};
}

void draw_raster(Picture& picture, const DensityFigure& figure) {
  const int side = static_cast<int>(2.0 * kDisc.radius) * kRasterScale;
  Shape& raster = picture.add(ShapeKind::raster, "density-levels");
  raster.x = kDisc.centreX - kDisc.radius;
  raster.y = kDisc.centreY - kDisc.radius;
  raster.width = raster.height = 2.0 * kDisc.radius;
  raster.rasterWidth = raster.rasterHeight = side;
  raster.points = {{kDisc.centreX, kDisc.centreY}};
  raster.r = kDisc.radius;
  // White stays wherever the loop below skips a pixel, so the corners of the square outside the
  // disc match a white page.
  raster.pixels.assign(static_cast<std::size_t>(side) * side, 0xffffff);
  for (int row = 0; row < side; ++row) {
    // Samples at pixel centres, with row 0 at the top. For a side of 800, row 0 gives y = 1 -
    // 0.5/400 = 0.99875 and row 799 gives -0.99875.
    const double y = 1.0 - (row + 0.5) / (side / 2.0);
    for (int column = 0; column < side; ++column) {
      const double x = (column + 0.5) / (side / 2.0) - 1.0;
      const double r = std::hypot(x, y);
      // Pixels up to one pixel width (2 / side) beyond the rim are still coloured, with the radius
      // clamped to 1, so the edge of the disc shows no white gaps.
      if (r > 1.0 + 2.0 / side) continue;
      const double polar = polar_of_radius(figure.projection, std::min(r, 1.0));
      // atan2 gives -180..180, so the lower half of the disc hands interpolate negative azimuths.
      const double azimuth = std::atan2(y, x) / kernel::kRadiansPerDegree;
      raster.pixels[static_cast<std::size_t>(row) * side + column] =
          mrd_band_colour(mrd_band(figure.grid.interpolate(polar, azimuth)));
    }
  }
}

// The contour lines on the page: the grid's (polar ring, azimuth) coordinates, the azimuth
// wrapping round, projected.
std::vector<std::vector<Point>> contour_lines(const DensityFigure& figure, double level) {
  std::vector<std::vector<Point>> lines = grid_contours(figure.grid.mrd, DensityGrid::kPolarCount,
                                                        DensityGrid::kAzimuthCount, level, true);
  for (std::vector<Point>& line : lines) {
    for (Point& point : line) {
      // Marching squares returns fractional grid indices, and the step turns them into degrees.
      // Each point is overwritten in place once both its indices have been read.
      point = page_point(figure.projection, point[0] * DensityGrid::kStepDeg,
                         point[1] * DensityGrid::kStepDeg);
    }
  }
  return lines;
}

// The bar of mrd_levels, and the contour levels below it.
void draw_colour_bar(Picture& picture, double maximum) {
  draw_mrd_bar(picture, kBarX, kBarTop, kBarBottom, maximum, kBarWidth, 14.0);
  picture.text("legend", "lines: 1, 2, 4, 8 ...", kBarX - 10.0, kBarBottom + 24.0);
}

}  // namespace

double projected_radius(Projection projection, double polarDeg) {
  const double half = polarDeg * kernel::kRadiansPerDegree / 2.0;
  return projection == Projection::equal_area ? std::sqrt(2.0) * std::sin(half) : std::tan(half);
}

// The clamp keeps rounding from pushing the asin argument out of range. For r = 1, equal area
// gives asin(0.7071) = 45 degrees, doubled to 90.
double polar_of_radius(Projection projection, double r) {
  const double half = projection == Projection::equal_area
                          ? std::asin(std::clamp(r / std::sqrt(2.0), 0.0, 1.0))
                          : std::atan(r);
  return 2.0 * half / kernel::kRadiansPerDegree;
}

Picture draw_density_figure(const DensityFigure& figure) {
  Picture picture;
  picture.width = kPage.width;
  picture.height = kPage.height;
  const double maximum = figure.grid.maximum();
  draw_title(picture,
             "{" + std::to_string(figure.family) + "} pole figure density, " +
                 plural(static_cast<long long>(figure.grid.grains), figure.choice.noun(),
                        figure.choice.nouns()) +
                 " (" + title_file_name(figure.file) + ")",
             figure.choice.description() + "; kernel half-width " +
                 fixed_number(figure.halfwidthDeg, 1) + "\u00b0");
  draw_raster(picture, figure);
  // Takes every second band edge, so a contour always lies on a colour boundary. Leaving at the
  // first level above the maximum relies on the edges rising.
  for (int edge = 2; edge < kBandEdgeCount; edge += 2) {
    const double level = band_edge(edge);
    if (level > maximum) break;
    for (auto& line : contour_lines(figure, level)) {
      Shape& shape = picture.add(ShapeKind::polyline, "contour");
      shape.points = std::move(line);
      shape.stroke = "#000000";
      // 1 MRD is the density of a random texture, so its line is set apart, thinner and dashed,
      // from the levels above it.
      shape.strokeWidth = level == 1.0 ? 0.7 : 1.0;
      if (level == 1.0) shape.dash = 3.0;
    }
  }
  draw_disc_frame(picture, kDisc, {"#999999", 0.6, 0.0});
  draw_disc_labels(picture, kDisc, "TD");

  draw_colour_bar(picture, maximum);
  picture
      .text("legend maximum", "max " + fixed_number(maximum, 2) + " MRD", kBarX - 10.0,
            kBarBottom + 44.0)
      .bold = true;
  picture.text("legend minimum", "min " + fixed_number(figure.grid.minimum(), 2) + " MRD",
               kBarX - 10.0, kBarBottom + 62.0);
  picture
      .text("frame",
            std::string("upper hemisphere, ") +
                (figure.projection == Projection::equal_area ? "equal-area" : "stereographic") +
                " projection; RD right, TD up, ND at the centre (right-handed, TD = ND \u00d7 RD)",
            30.0, kPage.height - 16.0, Anchor::start, 12)
      .fill = "#444444";
  return picture;
}

}  // namespace twinplot
