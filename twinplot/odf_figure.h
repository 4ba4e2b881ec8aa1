// The ODF picture: sections at constant phi2 side by side (phi1 across 0 to 90 degrees, Phi
// down 0 to 90), filled MRD levels and contour lines as in the density pole figure, one colour
// bar, and the marks of the texture components in the sections near their phi2.
#pragma once

#include <string>
#include <vector>

#include "canvas/picture.h"
#include "kernel/bunge.h"
#include "texture/odf.h"
#include "texture/texture_part.h"

namespace twinplot {

inline constexpr double kComponentMarkWithinDeg = 2.5;

struct OdfFigure {
  texture::OdfEstimate estimate;
  texture::TexturePart choice;
  std::string file;  // as shown
  long long grains = 0;
};

// A component's equivalent inside the box phi1 0..span (90 or 360), Phi and phi2 0..90 for a
// section at phi2:
// those within kComponentMarkWithinDeg of it (and, on the Phi = 0 face, where only
// phi1 + phi2 is fixed, the point of the section itself).
struct ComponentMark {
  std::string label;  // short: C, G, B, Cu, S, RC; "Cu T" for a twin
  kernel::BungeAngles angles;
  bool twin = false;
};
std::vector<ComponentMark> component_marks(double sectionPhi2Deg, double phi1SpanDeg);

canvas::Picture draw_odf_figure(const OdfFigure& figure);

// Standard output: "maximum f = X MRD at (phi1, Phi, phi2)" and "texture index J = X".
std::string odf_summary_text(const texture::OdfEstimate& estimate);

}  // namespace twinplot
