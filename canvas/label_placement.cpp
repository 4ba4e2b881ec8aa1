// Label placement. The box of a text is an estimate that errs large: 0.6 of the font size a
// character across (the widest of the sans faces' average), the ascent 0.8 of it above the
// baseline and 0.25 below.
#include "canvas/label_placement.h"

#include <algorithm>

namespace canvas {
namespace {

std::size_t characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }));
}

double overlap_area(const TextBox& a, const TextBox& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

}  // namespace

TextBox text_box(const Shape& text) {
  const double width = 0.6 * text.fontSize * static_cast<double>(characters(text.text));
  const double x = text.points.empty() ? 0.0 : text.points[0][0];
  const double y = text.points.empty() ? 0.0 : text.points[0][1];
  const double left = text.anchor == Anchor::start    ? x
                      : text.anchor == Anchor::middle ? x - width / 2.0
                                                      : x - width;
  TextBox box{left, y - 0.8 * text.fontSize, left + width, y + 0.25 * text.fontSize};
  if (text.rotateDegrees != 0.0) {
    // A turned text (an axis label): its box about the point, as wide as it is long.
    const double reach = std::max(width, text.fontSize);
    box = {x - reach, y - reach, x + reach, y + reach};
  }
  return box;
}

bool boxes_overlap(const TextBox& a, const TextBox& b) {
  return overlap_area(a, b) > 0.0;
}

std::vector<std::size_t> place_mark_labels(Picture& picture, const std::vector<MarkLabel>& labels,
                                           const TextBox& within, const std::string& classes,
                                           double fontSize) {
  std::vector<TextBox> taken;
  for (const Shape& shape : picture.shapes) {
    if (shape.kind == ShapeKind::text) taken.push_back(text_box(shape));
  }
  for (const MarkLabel& label : labels) {
    const double r = label.markRadius + 1.0;
    taken.push_back({label.mark[0] - r, label.mark[1] - r, label.mark[0] + r, label.mark[1] + r});
  }
  struct Place {
    double dx, dy;
    Anchor anchor;
  };
  std::vector<std::size_t> placed;
  for (const MarkLabel& label : labels) {
    const double r = label.markRadius;
    const double gap = r + 2.5;
    const Place places[] = {
        {gap, -r - 1.0, Anchor::start},
        {gap, r + 0.8 * fontSize + 1.0, Anchor::start},
        {-gap, -r - 1.0, Anchor::end},
        {-gap, r + 0.8 * fontSize + 1.0, Anchor::end},
        {0.0, -gap - 0.25 * fontSize, Anchor::middle},
        {0.0, gap + 0.8 * fontSize, Anchor::middle},
        {gap + 1.0, 0.3 * fontSize, Anchor::start},
        {-gap - 1.0, 0.3 * fontSize, Anchor::end},
    };
    Shape candidate;
    candidate.kind = ShapeKind::text;
    candidate.text = label.text;
    candidate.fontSize = fontSize;
    double leastCover = -1.0;
    Place chosen = places[0];
    for (const Place& place : places) {
      candidate.points = {{label.mark[0] + place.dx, label.mark[1] + place.dy}};
      candidate.anchor = place.anchor;
      // A little room about the letters, so that no two texts touch.
      TextBox box = text_box(candidate);
      box = {box.left - 1.5, box.top - 1.0, box.right + 1.5, box.bottom + 1.0};
      double cover = 0.0;
      for (const TextBox& other : taken) cover += overlap_area(box, other);
      // Outside the frame counts as covered.
      const double inside = overlap_area(box, within);
      cover += (box.right - box.left) * (box.bottom - box.top) - inside;
      if (leastCover < 0.0 || cover < leastCover) {
        leastCover = cover;
        chosen = place;
      }
      if (cover <= 0.0) break;
    }
    Shape& text = picture.text(classes, label.text, label.mark[0] + chosen.dx,
                               label.mark[1] + chosen.dy, chosen.anchor, fontSize);
    taken.push_back(text_box(text));
    placed.push_back(picture.shapes.size() - 1);
  }
  return placed;
}

}  // namespace canvas
