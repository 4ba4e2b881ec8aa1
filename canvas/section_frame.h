// The square of the phi2 = 45 degree section as texture people draw it, shared by the
// section of the Euler-angle files and the section of ORIENTATIONS.TXT: phi1 from 0 at the
// left to 90 at the right, Phi from 0 at the top to 90 at the bottom, and the ideal
// components of fcc rolling textures and their twins marked.
#pragma once

#include <vector>

#include "canvas/picture.h"

namespace canvas {

struct SectionFrame {
  static constexpr int kPageWidth = 980;
  static constexpr int kPageHeight = 640;
  static constexpr double kPlotLeft = 90.0;
  static constexpr double kPlotTop = 90.0;
  static constexpr double kPixelsPerDegree = 5.0;
  static constexpr double kPlotSide = 90.0 * kPixelsPerDegree;
  static constexpr double kLegendX = 740.0;

  static double page_x(double phi1) { return kPlotLeft + kPixelsPerDegree * phi1; }
  static double page_y(double Phi) { return kPlotTop + kPixelsPerDegree * Phi; }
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

}  // namespace canvas
