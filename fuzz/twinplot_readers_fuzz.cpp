// Any bytes as one of twinplot's input files: the strain file of strainsweep, axisprobe's
// ALL-DIRECTION.TXT, a pole-figure file (as the matrix and every twin file of {100}), or
// ORIENTATIONS.TXT, chosen by the first byte. Reading either gives the picture or throws
// runtime::PlotError naming the file; a picture then holds only points that a page can take and
// texts without control bytes, and cairo draws it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "canvas/picture.h"
#include "canvas/render.h"
#include "fuzz/fuzz_support.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/orientations.h"
#include "twinplot/orientation_section.h"
#include "twinplot/pole_figure.h"
#include "twinplot/strain_surface.h"
#include "twinplot/strain_sweep.h"

namespace {

void write(std::string_view name, const std::string& text) {
  std::ofstream(std::string(name), std::ios::binary) << text;
}

void require_drawable(const canvas::Picture& picture) {
  for (const canvas::Shape& shape : picture.shapes) {
    for (const canvas::Point& point : shape.points) {
      fuzz::require(canvas::drawable(point), "every point of a picture lies on a page");
    }
    for (const char c : shape.text) {
      fuzz::require(static_cast<unsigned char>(c) >= 0x20, "a text holds no control byte");
    }
  }
  fuzz::require(!canvas::render_picture(picture, canvas::FileFormat::svg).empty(),
                "cairo draws the picture");
}

canvas::Picture draw(char kind, const std::string& text) {
  switch (kind % 4) {
    case 0:
      write("STRAIN-CUBE.TXT", text);
      return twinplot::draw_strain_sweep(twinplot::load_strain_sweep("STRAIN-CUBE.TXT"));
    case 1:
      write(runtime::kDirectionFileName, text);
      return twinplot::draw_strain_surface(
          twinplot::load_strain_surface(std::string(runtime::kDirectionFileName)));
    case 2:
      for (int rank = 0; rank <= runtime::kTwinVariantCount; ++rank) {
        write(runtime::pole_file_name(100, rank), text);
      }
      return twinplot::draw_pole_figure(twinplot::load_pole_figure(".", 100, 0));
    default: {
      write(runtime::kOrientationFileName, text);
      const texture::Orientations orientations =
          texture::read_orientations(std::string(runtime::kOrientationFileName));
      return twinplot::draw_orientation_section(
          twinplot::build_orientation_section(orientations, texture::TexturePart{}));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::initialize_work_folder(argc, argv);
  // The font caches that cairo's text leaves go at exit, as twinplot's own main lets them go.
  std::atexit([] { canvas::release_drawing_caches(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::read_result_file(
      data, size, [](char kind, const std::string& text) { require_drawable(draw(kind, text)); });
  return 0;
}
