// Labels beside marks that never cover another text of the picture (a tick label, a title,
// another label) nor another mark: each label tries the places about its mark in a fixed
// order and takes the first free one.
#pragma once

#include <string>
#include <vector>

#include "canvas/picture.h"

namespace canvas {

// The box a text shape covers on the page, estimated from its font size and its characters
// (UTF-8 counted as characters): left, top, right, bottom.
struct TextBox {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};
TextBox text_box(const Shape& text);
bool boxes_overlap(const TextBox& a, const TextBox& b);

struct MarkLabel {
  Point mark;         // the mark's centre
  double markRadius;  // the mark's size, kept clear
  std::string text;
};

// Adds each label as a text shape of the classes given, beside its mark: of the places right
// above, right below, left above, left below, above, below, right and left of the mark, the
// first whose box lies within `within` (the page, or a frame) and covers no text already in
// the picture, no label placed before it and no mark; where none is free, the one that covers
// the least. Returns the labels' shapes' indices in the picture.
std::vector<std::size_t> place_mark_labels(Picture& picture, const std::vector<MarkLabel>& labels,
                                           const TextBox& within, const std::string& classes,
                                           double fontSize);

}  // namespace canvas
