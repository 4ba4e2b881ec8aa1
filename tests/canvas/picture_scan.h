// Finding the shapes of a picture as a reader would: by their text, or by their role.
#pragma once

#include <string_view>

#include "canvas/picture.h"

namespace twinplot_test {

// The text shape whose text is exactly text; fails the test unless there is one.
const canvas::Shape& text_shape(const canvas::Picture& picture, std::string_view text);

// The one shape of the kind with the classes; fails the test unless there is one.
const canvas::Shape& only_shape(const canvas::Picture& picture, canvas::ShapeKind kind,
                                std::initializer_list<std::string_view> classes);

// All marker points of the shapes of kind markers with the classes.
std::vector<canvas::Point> marker_points(const canvas::Picture& picture,
                                         std::initializer_list<std::string_view> classes);

}  // namespace twinplot_test
