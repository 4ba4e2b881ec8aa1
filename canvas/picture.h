// A picture as a list of shapes in page units (one unit is one pixel of the PNG), the one
// description that every picture of the programs is built into and that render.h draws through
// cairo into PNG, PDF or SVG. Each shape carries class names, so that a test can find it by role.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/number_text.h"

namespace canvas {

using Point = std::array<double, 2>;

enum class ShapeKind {
  markers,   // filled discs of radius r at points (one series)
  line,      // points[0] to points[1]
  polyline,  // open line through points (closed: the last joins the first)
  rect,      // x, y, width, height
  circle,    // outline or disc of radius r about points[0]
  text,      // text at points[0] (its baseline), anchored by anchor
  raster,    // an image of rasterWidth x rasterHeight pixels over x, y, width, height
};

enum class Anchor { start, middle, end };

struct Shape {
  ShapeKind kind = ShapeKind::line;
  std::string classes;  // blank-separated names of the shape's role ("pole matrix", "tick x")
  std::vector<Point> points;
  double r = 0.0;
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
  std::string fill;    // "#rrggbb", or empty for none
  std::string stroke;  // "#rrggbb", or empty for none
  double strokeWidth = 1.0;
  double dash = 0.0;    // dash and gap length; 0 for a solid line
  bool closed = false;  // polyline

  std::string text;
  Anchor anchor = Anchor::start;
  double fontSize = 13.0;
  bool bold = false;
  bool halo = false;           // a white outline under the letters, legible over markers
  double rotateDegrees = 0.0;  // about the text's point, clockwise on the page

  // raster: rows from the top, 0xRRGGBB per pixel; clipped to the disc of radius r about
  // points[0] when r > 0.
  int rasterWidth = 0;
  int rasterHeight = 0;
  std::vector<std::uint32_t> pixels;

  bool has_class(std::string_view name) const;
};

struct Picture {
  int width = 800;
  int height = 640;
  std::vector<Shape> shapes;  // drawn in this order, later ones on top

  Shape& add(ShapeKind kind, std::string classes);
  void line(std::string classes, double x1, double y1, double x2, double y2, std::string stroke,
            double strokeWidth = 1.0);
  void rect(std::string classes, double x, double y, double w, double h, std::string fill,
            std::string stroke, double strokeWidth = 1.0);
  void circle(std::string classes, double cx, double cy, double r, std::string fill,
              std::string stroke, double strokeWidth = 1.0);
  Shape& text(std::string classes, std::string content, double x, double y,
              Anchor anchor = Anchor::start, double fontSize = 13.0);
};

// The shapes of a kind that carry every one of the class names.
std::vector<const Shape*> select(const Picture& picture, ShapeKind kind,
                                 std::initializer_list<std::string_view> classes = {});

// The labels of a picture write their numbers in fixed notation (runtime/number_text.h).
using runtime::fixed_number;

// The farthest from the origin a point of a shape may lie, in page units: cairo holds
// coordinates in fixed point, and one beyond about 8 million units cannot be drawn at all. A
// record whose point falls further out is left out of its picture and counted in the legend.
inline constexpr double kLargestPageCoordinate = 1e6;
bool drawable(Point p);

}  // namespace canvas
