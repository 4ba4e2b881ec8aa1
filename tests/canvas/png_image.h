// Decoding the PNG screenshots of the browser test: 8-bit RGB or RGBA, not interlaced,
// which is what a headless browser writes. zlib does the inflating.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace twinplot_test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // three bytes per pixel, rows from the top

  std::array<int, 3> pixel(int x, int y) const;
};

// Returns false with a reason in error for anything this decoder does not read.
bool decode_png(const std::string& bytes, RgbImage& image, std::string& error);

}  // namespace twinplot_test
