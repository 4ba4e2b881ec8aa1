// The density pole figure: the pole density of ORIENTATIONS.TXT in MRD on the upper
// hemisphere, as filled colour levels with contour lines at 1, 2, 4, 8 ... MRD and a colour
// bar, RD to the right, TD up, ND at the centre.
#pragma once

#include <string>

#include "canvas/picture.h"
#include "texture/pole_density.h"
#include "texture/texture_part.h"

namespace twinplot {

enum class Projection { equal_area, stereographic };

// The radius in the unit disc of a pole at polarDeg from ND, and back.
double projected_radius(Projection projection, double polarDeg);
double polar_of_radius(Projection projection, double radius);

// The family drawn when none is chosen: {111}, the twinning planes of fcc crystals.
inline constexpr int kDefaultDensityFamily = 111;

struct DensityFigure {
  int family = kDefaultDensityFamily;
  double halfwidthDeg = texture::kDefaultHalfwidthDeg;
  Projection projection = Projection::equal_area;
  texture::TexturePart choice;
  std::string file;  // the orientation file, as shown
  texture::DensityGrid grid;
};

canvas::Picture draw_density_figure(const DensityFigure& figure);

}  // namespace twinplot
