// The shapes of a picture. std::to_chars gives the shortest correctly rounded fixed rendering
// without consulting the locale.
#include "canvas/picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace canvas {

// Builds a picture by appending shapes to its list and finds them again by kind and class name.
// The drawing methods go through add, then fill in just the fields their kind needs, leaving the
// rest at their defaults. select relies on has_class, which compares whole blank-separated names,
// so "tick" does not match "tick-label".
bool Shape::has_class(std::string_view name) const {
  std::size_t at = 0;
  while (at < classes.size()) {
    std::size_t end = classes.find(' ', at);
    if (end == std::string::npos) end = classes.size();
    if (std::string_view(classes).substr(at, end - at) == name) return true;
    at = end + 1;
  }
  return false;
}

// The reference points into the shapes vector and holds only until the next shape is added, which
// may move them all; finish setting fields before that.
Shape& Picture::add(ShapeKind kind, std::string classes) {
  Shape& shape = shapes.emplace_back();
  shape.kind = kind;
  shape.classes = std::move(classes);
  return shape;
}

void Picture::line(std::string classes, double x1, double y1, double x2, double y2,
                   std::string stroke, double strokeWidth) {
  Shape& shape = add(ShapeKind::line, std::move(classes));
  shape.points = {{x1, y1}, {x2, y2}};
  shape.stroke = std::move(stroke);
  shape.strokeWidth = strokeWidth;
}

void Picture::rect(std::string classes, double x, double y, double w, double h, std::string fill,
                   std::string stroke, double strokeWidth) {
  Shape& shape = add(ShapeKind::rect, std::move(classes));
  shape.x = x;
  shape.y = y;
  shape.width = w;
  shape.height = h;
  shape.fill = std::move(fill);
  shape.stroke = std::move(stroke);
  shape.strokeWidth = strokeWidth;
}

void Picture::circle(std::string classes, double cx, double cy, double r, std::string fill,
                     std::string stroke, double strokeWidth) {
  Shape& shape = add(ShapeKind::circle, std::move(classes));
  shape.points = {{cx, cy}};
  shape.r = r;
  shape.fill = std::move(fill);
  shape.stroke = std::move(stroke);
  shape.strokeWidth = strokeWidth;
}

// Returns the shape so that the caller can set what has no parameter here, as draw_mrd_bar does
// with bold.
Shape& Picture::text(std::string classes, std::string content, double x, double y, Anchor anchor,
                     double fontSize) {
  Shape& shape = add(ShapeKind::text, std::move(classes));
  shape.text = std::move(content);
  shape.points = {{x, y}};
  shape.anchor = anchor;
  shape.fontSize = fontSize;
  shape.fill = "#000000";
  return shape;
}

// The pointers lead into picture.shapes, in drawing order, and adding a shape may invalidate them.
// With no class names, every shape of the kind is chosen.
std::vector<const Shape*> select(const Picture& picture, ShapeKind kind,
                                 std::initializer_list<std::string_view> classes) {
  std::vector<const Shape*> chosen;
  for (const Shape& shape : picture.shapes) {
    if (shape.kind != kind) continue;
    bool all = true;
    for (std::string_view name : classes) all = all && shape.has_class(name);
    if (all) chosen.push_back(&shape);
  }
  return chosen;
}

// NaN fails the comparison and infinity exceeds the limit, so a point with either is not drawable;
// the limit itself is.
bool drawable(Point p) {
  return std::fabs(p[0]) <= kLargestPageCoordinate && std::fabs(p[1]) <= kLargestPageCoordinate;
}

}  // namespace canvas
