// The square of the phi2 = 45 degree section as texture people draw it, shared by the
// section of the Euler-angle files and the section of ORIENTATIONS.TXT: phi1 from 0 at the
// left to 90 at the right, Phi from 0 at the top to 90 at the bottom, and the ideal
// components of fcc rolling textures and their twins marked.
#pragma once

#include <vector>

#include "twinplot/picture.h"

namespace twinplot {

struct SectionFrame {
  static constexpr int page_width = 980;
  static constexpr int page_height = 640;
  static constexpr double plot_left = 90.0;
  static constexpr double plot_top = 90.0;
  static constexpr double pixels_per_degree = 5.0;
  static constexpr double plot_side = 90.0 * pixels_per_degree;
  static constexpr double legend_x = 740.0;

  static double page_x(double phi1) { return plot_left + pixels_per_degree * phi1; }
  static double page_y(double Phi) { return plot_top + pixels_per_degree * Phi; }
};

struct SectionComponent {
  const char* id;     // the class of its mark
  const char* label;  // as the picture shows it
  double phi1, Phi;   // degrees, in the phi2 = 45 section
};

// Cube (45, 0); the rotated cube {001}<110> at (0, 0) and (90, 0); Goss (90, 90); Brass
// (54.7, 90); Copper (90, 35.3); the twins of Copper, Goss and Cube.
const std::vector<SectionComponent>& section_components();

// The grid, ticks and axis labels.
void draw_section_axes(Picture& picture);
// A square mark at each component and its label, over the points.
void draw_section_components(Picture& picture);

}  // namespace twinplot
