// Finding the shapes of a picture.
#include "picture_scan.h"

#include <gtest/gtest.h>

namespace twinplot_test {

using canvas::Shape;
using canvas::ShapeKind;

// Compares the whole string, so a text that merely contains the wanted one is no match. With
// several matches the test fails and the first in picture order is returned.
const Shape& text_shape(const canvas::Picture& picture, std::string_view text) {
  // EXPECT_EQ does not stop the test, so a caller may go on after a failure; this static default
  // shape gives it a reference that stays valid.
  static const Shape none;
  std::vector<const Shape*> found;
  for (const Shape& shape : picture.shapes) {
    if (shape.kind == ShapeKind::text && shape.text == text) found.push_back(&shape);
  }
  EXPECT_EQ(found.size(), 1u) << "text \"" << text << "\"";
  return found.empty() ? none : *found.front();
}

const Shape& only_shape(const canvas::Picture& picture, ShapeKind kind,
                        std::initializer_list<std::string_view> classes) {
  static const Shape none;
  const auto found = canvas::select(picture, kind, classes);
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? none : *found.front();
}

// No match gives an empty vector and records no failure.
std::vector<canvas::Point> marker_points(const canvas::Picture& picture,
                                         std::initializer_list<std::string_view> classes) {
  std::vector<canvas::Point> points;
  for (const Shape* shape : canvas::select(picture, ShapeKind::markers, classes)) {
    points.insert(points.end(), shape->points.begin(), shape->points.end());
  }
  return points;
}

}  // namespace twinplot_test
