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

// The disc of the 800 x 640 pages (scatter pole figure, strain surface) and of the density
// pole figure's 820 x 660 page.
inline constexpr Disc kScatterDisc{320.0, 340.0, 250.0};
inline constexpr Disc kDensityDisc{320.0, 350.0, 250.0};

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
