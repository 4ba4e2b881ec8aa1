// The frame of a disc picture: dashed or thin axes, a rim of 1.5, labels in bold 15.
#include "canvas/disc_frame.h"

#include <string>

namespace canvas {

// Shapes are added back to front: the axes go in before the rim, so the rim lies over their ends,
// and the caller adds the picture's content afterwards.
void draw_disc_frame(Picture& picture, const Disc& disc, const AxisStyle& axes) {
  const double cx = disc.centreX;
  const double cy = disc.centreY;
  const double r = disc.radius;
  if (!axes.stroke.empty()) {
    // The horizontal axis, then the vertical, each a full diameter. With kScatterPage they run
    // (70, 340) to (570, 340) and (320, 90) to (320, 590).
    const Point ends[2][2] = {{{cx - r, cy}, {cx + r, cy}}, {{cx, cy - r}, {cx, cy + r}}};
    for (const auto& [from, to] : ends) {
      Shape& axis = picture.add(ShapeKind::line, "axis");
      axis.points = {from, to};
      axis.stroke = std::string(axes.stroke);
      axis.strokeWidth = axes.strokeWidth;
      axis.dash = axes.dash;
    }
  }
  picture.circle("unit-circle", cx, cy, r, "", "#000000", 1.5);
}

void draw_disc_labels(Picture& picture, const Disc& disc, std::string_view upLabel) {
  const auto label = [&picture](std::string_view name, double x, double y, Anchor anchor) {
    Shape& text = picture.text("axis-label", std::string(name), x, y, anchor, 15);
    text.bold = true;
    text.halo = true;
  };
  // Page y grows downwards, so adding 5 drops the baseline to centre the letters on the axis:
  // (580, 345) with kScatterPage.
  label("RD", disc.centreX + disc.radius + 10.0, disc.centreY + 5.0, Anchor::start);
  label(upLabel, disc.centreX, disc.centreY - disc.radius - 10.0, Anchor::middle);
  label("ND", disc.centreX + 8.0, disc.centreY + 18.0, Anchor::start);
}

}  // namespace canvas
