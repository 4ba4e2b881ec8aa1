// The square of the phi2 = 45 section: its grid, ticks, labels and marked points.
#include "canvas/section_frame.h"

#include <cmath>
#include <string>

namespace canvas {

namespace {

using F = SectionFrame;

// label: the text, placed beside the mark by the anchor and offset.
struct LabelPlace {
  double dx, dy;
  Anchor anchor;
};

// The cases are tried in order, so a point at phi1 = 90, Phi = 0 takes the first and is labelled
// at the right, not under the edge. The offsets are page units with y growing downwards: a
// negative dy lifts the text.
LabelPlace label_place(const SectionPoint& c) {
  if (c.phi1 >= 89.0) return {12.0, 4.5, Anchor::start};  // right of the square
  if (c.Phi <= 1.0) return {0.0, 24.0, Anchor::middle};   // under the top edge
  return {0.0, -12.0, Anchor::middle};                    // above the mark
}

}  // namespace

void draw_section_axes(Picture& picture) {
  const double right = F::kPlotLeft + F::kPlotSide;
  const double bottom = F::kPlotTop + F::kPlotSide;
  // One loop serves both axes because each spans 0 to 90 at the same scale: 30 degrees gives x =
  // 90 + 5 * 30 = 240 and the same y.
  for (int degrees = 0; degrees <= 90; degrees += 15) {
    const double x = F::page_x(degrees);
    const double y = F::page_y(degrees);
    const std::string label = std::to_string(degrees);
    // At 0 and 90 the grid line would lie on the frame drawn after the loop, so only the ticks and
    // their labels are drawn there.
    if (degrees != 0 && degrees != 90) {
      picture.line("grid", x, F::kPlotTop, x, bottom, "#e4e4e4");
      picture.line("grid", F::kPlotLeft, y, right, y, "#e4e4e4");
    }
    picture.line("tick phi1", x, bottom, x, bottom + 5.0, "#000000");
    picture.text("tick-label phi1", label, x, bottom + 20.0, Anchor::middle);
    picture.line("tick Phi", F::kPlotLeft - 5.0, y, F::kPlotLeft, y, "#000000");
    picture.text("tick-label Phi", label, F::kPlotLeft - 9.0, y + 4.5, Anchor::end);
  }
  picture.rect("plot-frame", F::kPlotLeft, F::kPlotTop, F::kPlotSide, F::kPlotSide, "", "#000000");
  picture.text("axis-label", "\u03c61 (degrees)", F::kPlotLeft + F::kPlotSide / 2.0, bottom + 44.0,
               Anchor::middle, 15);
  picture
      .text("axis-label", "\u03a6 (degrees)", F::kPlotLeft - 48.0, F::kPlotTop + F::kPlotSide / 2.0,
            Anchor::middle, 15)
      .rotateDegrees = -90.0;
}

void draw_section_marks(Picture& picture, const std::vector<SectionPoint>& marks) {
  constexpr double kHalf = 7.0;
  for (const SectionPoint& c : marks) {
    const double x = F::page_x(c.phi1);
    const double y = F::page_y(c.Phi);
    // The rectangle starts half a side up and left of the point, which centres the 14-unit mark on
    // it.
    picture.rect(std::string("component ") + c.id, x - kHalf, y - kHalf, 2.0 * kHalf, 2.0 * kHalf,
                 "", "#000000", 2.0);
    const LabelPlace place = label_place(c);
    Shape& text =
        picture.text("component-label", c.label, x + place.dx, y + place.dy, place.anchor);
    // In the top left corner a centred label would reach left past the edge of the square;
    // anchored at its start it runs inwards from x. The offset from label_place stays.
    if (c.Phi <= 1.0 && c.phi1 <= 1.0) text.anchor = Anchor::start;
    text.bold = true;
    text.halo = true;
  }
}

}  // namespace canvas
