// The inverse pole figure. A direction d = (x, y, z) of the triangle is drawn at
// (x, y) / (1 + z), [001] at the origin, [101] to the right, [111] up and to the right.
#include "twinplot/ipf_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/legend.h"
#include "canvas/mrd_levels.h"
#include "kernel/angles.h"
#include "twinplot/density_figure.h"

namespace twinplot {

using namespace texture;
using namespace canvas;

namespace {

// Turns densities held on a polar and azimuth grid into a picture of the standard triangle.
// draw_ipf_figure adds its layers in order: filled levels, density contours, Schmid factor
// contours with labels, outline, corner names, colour bar and notes. The raster works from page to
// crystal, taking each pixel back to a direction and reading the grid there. The contours work the
// other way, from grid to page, through triangle_contours and page_of. The layers line up only
// while the inverse projection in the pixel loop matches page_of and both use the constants below.
constexpr double kScale = 1300.0;  // page units per unit of the projection plane
constexpr double kOriginX = 80.0;
constexpr double kOriginY = 590.0;
constexpr int kRasterScale = 2;
constexpr const char* kSchmidColour = "#1f4e9a";

// Page y grows downwards, hence the minus. For [101], x = z = 0.7071 gives 0.7071 / 1.7071 =
// 0.4142, so it lands at 80 + 1300 * 0.4142 = 618.5 across; [111] gives 0.3660 both ways and lands
// near (555.8, 114.2).
Point page_of(const kernel::Vec3& d) {
  return {kOriginX + kScale * d.v[0] / (1.0 + d.v[2]), kOriginY - kScale * d.v[1] / (1.0 + d.v[2])};
}

Point page_of_grid(double polarDeg, double azimuthDeg) {
  return page_of(TriangleGrid::direction(polarDeg, azimuthDeg));
}

// Contour lines of grid values, cut where they leave the triangle.
std::vector<std::vector<Point>> triangle_contours(const std::vector<double>& values, double level) {
  std::vector<std::vector<Point>> out;
  for (const auto& line :
       grid_contours(values, TriangleGrid::kPolarCount, TriangleGrid::kAzimuthCount, level)) {
    // grid_contours traces the whole rectangular grid in index units, so each point is scaled to
    // degrees and tested. A point outside ends the current piece, and a line that leaves the
    // triangle and comes back becomes two pieces.
    std::vector<Point> piece;
    for (const Point& p : line) {
      const double polar = p[0] * TriangleGrid::kStepDeg, azimuth = p[1] * TriangleGrid::kStepDeg;
      if (TriangleGrid::inside(polar, azimuth)) {
        piece.push_back(page_of_grid(polar, azimuth));
      } else {
        if (piece.size() > 1) out.push_back(piece);
        piece.clear();
      }
    }
    // A line that ends inside the triangle still has its last piece pending here. Single points
    // are dropped, so each returned piece has at least two.
    if (piece.size() > 1) out.push_back(piece);
  }
  return out;
}

}  // namespace

Picture draw_ipf_figure(const IpfFigure& ipf) {
  const InversePoleFigure& figure = ipf.figure;
  Picture picture;
  picture.width = 820;
  picture.height = 680;
  const char* loading = figure.loading == UniaxialLoading::tension       ? "tension"
                        : figure.loading == UniaxialLoading::compression ? "compression"
                                                                         : "";
  draw_title(picture,
             std::string("Inverse pole figure of ") + sample_axis_name(figure.axis) + ", " +
                 plural(ipf.grains, figure.choice.noun(), figure.choice.nouns()) + " (" +
                 title_file_name(figure.file) + ")",
             texture_part_description(figure.choice) + "; kernel half-width " +
                 fixed_number(figure.halfwidthDeg, 1) + "\u00b0");
  const kernel::Vec3 c001{{0, 0, 1}};
  const double r2 = 1.0 / std::sqrt(2.0), r3 = 1.0 / std::sqrt(3.0);
  const kernel::Vec3 c101{{r2, 0, r2}}, c111{{r3, r3, r3}};
  const Point p101 = page_of(c101), p111 = page_of(c111);
  const double width = p101[0] - kOriginX, height = kOriginY - p111[1];

  // The grid is a rectangle in the two angles and has nodes outside the triangle as well. Those
  // are left out, because this maximum decides which contours are drawn and is the figure shown
  // with the bar.
  double maximum = 0.0;
  for (int p = 0; p < TriangleGrid::kPolarCount; ++p) {
    for (int a = 0; a < TriangleGrid::kAzimuthCount; ++a) {
      if (TriangleGrid::inside(p * TriangleGrid::kStepDeg, a * TriangleGrid::kStepDeg)) {
        maximum = std::max(maximum, figure.grid.at(p, a));
      }
    }
  }
  Shape& raster = picture.add(ShapeKind::raster, "ipf-levels");
  raster.x = kOriginX;
  raster.y = kOriginY - height;
  raster.width = width;
  raster.height = height;
  raster.rasterWidth = static_cast<int>(width) * kRasterScale;
  raster.rasterHeight = static_cast<int>(height) * kRasterScale;
  raster.pixels.assign(static_cast<std::size_t>(raster.rasterWidth) * raster.rasterHeight,
                       0xffffff);
  for (int row = 0; row < raster.rasterHeight; ++row) {
    // Rows count from the top, so Y falls as row grows; the half takes the pixel's centre.
    const double Y = (height - (row + 0.5) / kRasterScale) / kScale;
    for (int column = 0; column < raster.rasterWidth; ++column) {
      const double X = (column + 0.5) / kRasterScale / kScale;
      const double s = X * X + Y * Y;
      // The inverse of the projection in page_of. With X = 0.4142 and Y = 0, s = 0.1716, x =
      // 0.8284 / 1.1716 = 0.7071 and z comes out the same, which is [101] again.
      const double x = 2.0 * X / (1.0 + s), y = 2.0 * Y / (1.0 + s), z = (1.0 - s) / (1.0 + s);
      // Pixels off the triangle keep the white they were filled with.
      if (!(y >= 0.0 && x >= y && z >= x)) continue;
      const double polar = std::acos(std::clamp(z, -1.0, 1.0)) / kernel::kRadiansPerDegree;
      const double azimuth = std::atan2(y, x) / kernel::kRadiansPerDegree;
      raster.pixels[static_cast<std::size_t>(row) * raster.rasterWidth + column] =
          mrd_band_colour(mrd_band(figure.grid.interpolate(polar, azimuth)));
    }
  }
  for (int edge = 2; edge < kBandEdgeCount; edge += 2) {
    const double level = band_edge(edge);
    // Stopping at the first level above the maximum relies on band_edge rising with its index.
    if (level > maximum) break;
    for (auto& line : triangle_contours(figure.grid.mrd, level)) {
      Shape& shape = picture.add(ShapeKind::polyline, "contour");
      shape.points = std::move(line);
      shape.stroke = "#000000";
      shape.strokeWidth = level == 1.0 ? 0.7 : 1.0;
      if (level == 1.0) shape.dash = 3.0;
    }
  }
  if (figure.loading != UniaxialLoading::none) {
    // Filled for the whole rectangle, row by row in polar angle, because triangle_contours traces
    // the full grid first and cuts to the triangle afterwards.
    std::vector<double> schmid(figure.grid.mrd.size());
    for (int p = 0; p < TriangleGrid::kPolarCount; ++p) {
      for (int a = 0; a < TriangleGrid::kAzimuthCount; ++a) {
        schmid[static_cast<std::size_t>(p) * TriangleGrid::kAzimuthCount +
               static_cast<std::size_t>(a)] =
            largest_twin_schmid_factor(
                TriangleGrid::direction(p * TriangleGrid::kStepDeg, a * TriangleGrid::kStepDeg),
                figure.loading);
      }
    }
    for (int step = 4; step <= 9; ++step) {
      const double level = step * 0.05;
      for (auto& line : triangle_contours(schmid, level)) {
        Shape& shape = picture.add(ShapeKind::polyline, "schmid-contour");
        // Taken before the move below empties line. The index is valid because triangle_contours
        // returns no piece shorter than two points.
        const Point middle = line[line.size() / 2];
        shape.points = std::move(line);
        shape.stroke = kSchmidColour;
        shape.strokeWidth = 1.2;
        shape.dash = 6.0;
        Shape& label = picture.text("schmid-label", fixed_number(level, 2), middle[0],
                                    middle[1] + 4.0, Anchor::middle, 11);
        label.fill = kSchmidColour;
        label.halo = true;
      }
    }
  }
  // The outline: two straight edges and the great circle x = z from [101] to [111].
  Shape& outline = picture.add(ShapeKind::polyline, "triangle");
  outline.points.push_back(page_of(c001));
  outline.points.push_back(p101);
  for (int k = 1; k <= 60; ++k) {
    // atan(0.7071) = 35.26 degrees is the angle between the two corners. At k = 60, sin t and cos
    // t * r2 are both 0.5774, which is [111]; k starts at 1 because p101 is already in the
    // outline.
    const double t = std::atan(r2) * k / 60.0;  // from [101] towards [111] along x = z
    const double y = std::sin(t), xz = std::cos(t) * r2;
    outline.points.push_back(page_of({{xz, y, xz}}));
  }
  // Closing draws the straight edge from [111] back to [001].
  outline.closed = true;
  outline.stroke = "#000000";
  outline.strokeWidth = 1.5;
  const auto corner = [&](const char* name, Point p, double dx, double dy, Anchor anchor) {
    Shape& text = picture.text("corner-label", name, p[0] + dx, p[1] + dy, anchor, 15);
    text.bold = true;
  };
  corner("[001]", page_of(c001), -6.0, 20.0, Anchor::start);
  corner("[101]", p101, 6.0, 20.0, Anchor::end);
  corner("[111]", p111, 8.0, -6.0, Anchor::start);

  const double barX = 700.0;
  draw_mrd_bar(picture, barX, 120.0, 560.0, maximum);
  picture
      .text("legend maximum", "max " + fixed_number(maximum, 2) + " MRD", barX - 30.0, 590.0,
            Anchor::start, 12)
      .bold = true;
  std::string note = "lines: density 1 (dashed), 2, 4, 8 ... MRD";
  if (figure.loading != UniaxialLoading::none) {
    note += std::string("; blue dashed: largest twinning Schmid factor, ") + loading + " along " +
            sample_axis_name(figure.axis);
  } else {
    note += "; a stress-tensor run: no uniaxial Schmid factor";
  }
  picture.text("legend schmid", note, 30.0, picture.height - 16.0, Anchor::start, 12).fill =
      "#444444";
  return picture;
}

}  // namespace twinplot
