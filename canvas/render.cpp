// Drawing a picture through cairo. Text is set in DejaVu Sans (Debian's fonts-dejavu-core),
// which fontconfig finds on a plain Debian machine, with hinting off so that the three
// formats lay text out alike. The PDF gets no creation date, so that it too is the same
// bytes for the same picture; the SVG's units are pixels, like the PNG's.
#include "canvas/render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/angles.h"
#include "runtime/plot_error.h"

namespace canvas {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

Rgb parse_colour(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return {};
  const unsigned long value = std::stoul(hex.substr(1), nullptr, 16);
  return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

void set_colour(cairo_t* cr, const std::string& hex) {
  const Rgb c = parse_colour(hex);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Fills, then strokes, the current path with the shape's paints.
void paint_path(cairo_t* cr, const Shape& shape) {
  if (!shape.fill.empty()) {
    set_colour(cr, shape.fill);
    if (shape.stroke.empty()) {
      cairo_fill(cr);
      return;
    }
    cairo_fill_preserve(cr);
  }
  if (!shape.stroke.empty()) {
    set_colour(cr, shape.stroke);
    cairo_set_line_width(cr, shape.strokeWidth);
    if (shape.dash > 0.0) cairo_set_dash(cr, &shape.dash, 1, 0.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
  cairo_new_path(cr);
}

void draw_text(cairo_t* cr, const Shape& shape) {
  cairo_save(cr);
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         shape.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, shape.fontSize);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, shape.text.c_str(), &extents);
  double shift = 0.0;
  if (shape.anchor == Anchor::middle) shift = -extents.x_advance / 2.0;
  if (shape.anchor == Anchor::end) shift = -extents.x_advance;
  cairo_translate(cr, shape.points[0][0], shape.points[0][1]);
  cairo_rotate(cr, shape.rotateDegrees * kernel::kRadiansPerDegree);
  cairo_move_to(cr, shift, 0.0);
  if (shape.halo) {
    cairo_text_path(cr, shape.text.c_str());
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, shift, 0.0);
  }
  set_colour(cr, shape.fill.empty() ? std::string("#000000") : shape.fill);
  cairo_show_text(cr, shape.text.c_str());
  cairo_restore(cr);
}

void draw_raster(cairo_t* cr, const Shape& shape) {
  if (shape.rasterWidth <= 0 || shape.rasterHeight <= 0) return;
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, shape.rasterWidth, shape.rasterHeight);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int row = 0; row < shape.rasterHeight; ++row) {
    auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
    for (int column = 0; column < shape.rasterWidth; ++column) {
      line[column] = shape.pixels[static_cast<std::size_t>(row) * shape.rasterWidth + column];
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  if (shape.r > 0.0) {
    cairo_arc(cr, shape.points[0][0], shape.points[0][1], shape.r, 0.0, 2.0 * std::numbers::pi);
    cairo_clip(cr);
  }
  cairo_translate(cr, shape.x, shape.y);
  cairo_scale(cr, shape.width / shape.rasterWidth, shape.height / shape.rasterHeight);
  cairo_set_source_surface(cr, image, 0.0, 0.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

// The discs that PDF and SVG place at the markers. They live until the vector surface that
// uses them is destroyed: a stamp destroyed while that surface still needs it is copied for
// the surface, and cairo does not free the copy. cairo's SVG surface (1.16) also keeps a
// reference to a stamp for every marker placed and never drops it; once the surface is gone
// nothing can use those, so they are dropped here, and the stamp is freed.
class Stamps {
 public:
  Stamps() = default;
  Stamps(const Stamps&) = delete;
  Stamps& operator=(const Stamps&) = delete;
  ~Stamps() {
    for (cairo_surface_t* stamp : stamps_) {
      while (cairo_surface_get_reference_count(stamp) > 1) cairo_surface_destroy(stamp);
      cairo_surface_destroy(stamp);
    }
  }
  cairo_surface_t* keep(cairo_surface_t* stamp) {
    stamps_.push_back(stamp);
    return stamp;
  }

 private:
  std::vector<cairo_surface_t*> stamps_;
};

// In PDF and SVG a series of markers is one disc drawn once and placed at every point (one
// <use> of some 70 bytes per marker in SVG, against some 170 for the disc's own path); in PNG
// (stamps null) the discs are filled directly.
void draw_markers(cairo_t* cr, const Shape& shape, Stamps* stamps) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  if (stamps == nullptr) {
    for (const Point& p : shape.points) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, p[0], p[1], shape.r, 0.0, kTurn);
      cairo_close_path(cr);
    }
    paint_path(cr, shape);
    return;
  }
  const double reach = shape.r + shape.strokeWidth;
  // The stamp's origin at its corner: cairo's SVG output clips a stamp to the positive
  // quadrant of its own coordinates.
  const cairo_rectangle_t extents = {0.0, 0.0, 2.0 * reach, 2.0 * reach};
  cairo_surface_t* disc =
      stamps->keep(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  cairo_t* dc = cairo_create(disc);
  cairo_arc(dc, reach, reach, shape.r, 0.0, kTurn);
  paint_path(dc, shape);
  cairo_destroy(dc);
  for (const Point& p : shape.points) {
    cairo_save(cr);
    cairo_translate(cr, p[0] - reach, p[1] - reach);
    cairo_set_source_surface(cr, disc, 0.0, 0.0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

void draw_shape(cairo_t* cr, const Shape& shape, Stamps* stamps) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  switch (shape.kind) {
    case ShapeKind::markers:
      draw_markers(cr, shape, stamps);
      break;
    case ShapeKind::line:
    case ShapeKind::polyline:
      if (shape.points.empty()) break;
      cairo_move_to(cr, shape.points[0][0], shape.points[0][1]);
      for (std::size_t i = 1; i < shape.points.size(); ++i) {
        cairo_line_to(cr, shape.points[i][0], shape.points[i][1]);
      }
      if (shape.closed) cairo_close_path(cr);
      paint_path(cr, shape);
      break;
    case ShapeKind::rect:
      cairo_rectangle(cr, shape.x, shape.y, shape.width, shape.height);
      paint_path(cr, shape);
      break;
    case ShapeKind::circle:
      cairo_new_sub_path(cr);
      cairo_arc(cr, shape.points[0][0], shape.points[0][1], shape.r, 0.0, kTurn);
      cairo_close_path(cr);
      paint_path(cr, shape);
      break;
    case ShapeKind::text:
      draw_text(cr, shape);
      break;
    case ShapeKind::raster:
      draw_raster(cr, shape);
      break;
  }
}

cairo_status_t draw_all(cairo_surface_t* surface, const Picture& picture, Stamps* stamps) {
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  for (const Shape& shape : picture.shapes) draw_shape(cr, shape, stamps);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  return status;
}

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw runtime::PlotError(std::string("cairo cannot draw the picture: ") +
                             cairo_status_to_string(status));
  }
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws into a vector surface, finishes it (which writes the last bytes) and destroys it.
void draw_vector(cairo_surface_t* surface, const Picture& picture) {
  Stamps stamps;  // destroyed after the surface
  cairo_status_t status = draw_all(surface, picture, &stamps);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  check(status);
}

}  // namespace

FileFormat format_of(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (extension == ".png") return FileFormat::png;
  if (extension == ".pdf") return FileFormat::pdf;
  if (extension == ".svg") return FileFormat::svg;
  throw runtime::PlotError("cannot tell the picture format of '" + file.string() +
                           "': give a name ending in .png, .pdf or .svg");
}

std::string render_picture(const Picture& picture, FileFormat format) {
  std::string bytes;
  switch (format) {
    case FileFormat::png: {
      cairo_surface_t* surface =
          cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
      cairo_status_t status = draw_all(surface, picture, nullptr);
      if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png_stream(surface, append_bytes, &bytes);
      }
      cairo_surface_destroy(surface);
      check(status);
      break;
    }
    case FileFormat::pdf: {
      cairo_surface_t* surface =
          cairo_pdf_surface_create_for_stream(append_bytes, &bytes, picture.width, picture.height);
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
      draw_vector(surface, picture);
      break;
    }
    case FileFormat::svg: {
      cairo_surface_t* surface =
          cairo_svg_surface_create_for_stream(append_bytes, &bytes, picture.width, picture.height);
      cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
      cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
      draw_vector(surface, picture);
      break;
    }
  }
  return bytes;
}

void release_drawing_caches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace canvas
