// The disc of every pole-figure picture (the scatter and density pole figures, the strain
// surface): where the unit circle lies on the page, its rim, the two sample axes across it
// and their labels, RD to the right, the up axis above and ND at the centre.
#pragma once

#include <string_view>

#include "canvas/picture.h"

namespace canvas {

struct Disc {
  double centreX = 0.0;
  double centreY = 0.0;
  double radius = 0.0;

  // The page point of (x, y) in the unit circle, y up.
  Point page_point(double x, double y) const {
    return {centreX + radius * x, centreY - radius * y};
  }
};

// A page drawn about a disc: its size, the disc, and the largest marker of a scatter drawn on it.
struct DiscPage {
  int width = 0;
  int height = 0;
  Disc disc;
  double largestMarkerRadius = 0.0;
};

// The page of the scatter pictures (scatter pole figure, strain surface), 800 x 640, and that of
// the density pole figure, 820 x 660.
// Historical names: kPageWidth, kPageHeight, kDisc and kLargestMarkerRadius of pole_figure.cpp,
// strain_surface.cpp and density_figure.cpp, and the discs kScatterDisc and kDensityDisc.
inline constexpr DiscPage kScatterPage{800, 640, {320.0, 340.0, 250.0}, 2.5};
inline constexpr DiscPage kDensityPage{820, 660, {320.0, 350.0, 250.0}, 0.0};

// How the axes across the disc are drawn; no stroke: no axes, the rim only.
struct AxisStyle {
  std::string_view stroke;
  double strokeWidth = 1.0;
  double dash = 0.0;  // 0: solid
};

// Under the picture's content: the two axes across the disc, then its rim.
void draw_disc_frame(Picture& picture, const Disc& disc, const AxisStyle& axes);

// Over the content, with a white outline so that they stay legible in a dense figure: "RD" at
// the right, upLabel at the top, "ND" by the centre.
void draw_disc_labels(Picture& picture, const Disc& disc, std::string_view upLabel);

}  // namespace canvas
