// The square of the phi2 = 45 degree section as texture people draw it, shared by the
// section of the Euler-angle files and the section of ORIENTATIONS.TXT: phi1 from 0 at the
// left to 90 at the right, Phi from 0 at the top to 90 at the bottom, and points marked (the
// ideal components of fcc rolling textures and their twins, which the caller gives).
#pragma once

#include <string>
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

// A point marked in the square, with its label. Historical name: SectionComponent.
struct SectionPoint {
  std::string id;     // the class of its mark ("component <id>")
  std::string label;  // as the picture shows it
  double phi1, Phi;   // degrees, in the phi2 = 45 section
};

// The grid, ticks and axis labels.
void draw_section_axes(Picture& picture);
// A square mark at each point and its label, over the points drawn before.
// Historical name: draw_section_components, which held the components' points itself.
void draw_section_marks(Picture& picture, const std::vector<SectionPoint>& marks);

}  // namespace canvas
