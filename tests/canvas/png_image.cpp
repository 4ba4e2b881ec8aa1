// Decoding PNG screenshots: the chunks IHDR and IDAT, zlib's inflate, then the five row
// filters of the PNG format undone row by row.
#include "png_image.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace twinplot_test {

namespace {

// The casts to unsigned char matter where char is signed: a byte such as 0x89 would otherwise
// spread its sign into the higher bits. Bytes 00 00 01 2c give 300. The caller must make sure that
// four bytes exist at this position.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
         (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties must go
// to a, then b, or the decoded bytes differ from the encoder's. For 10, 20, 15 the estimate is 15,
// the distances are 5, 5, 0, and c is returned.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

}  // namespace

// Does no bounds check, so x and y must lie inside the image. At width 200, pixel (150, 60) starts
// at byte (60 * 200 + 150) * 3 = 36450.
std::array<int, 3> RgbImage::pixel(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// Walks the chunks, inflates the joined data, then undoes the filters. After a false return, image
// may already hold a new size or some rows.
bool decode_png(const std::string& bytes, RgbImage& image, std::string& error) {
  static const std::string signature = "\x89PNG\r\n\x1a\n";
  if (bytes.compare(0, signature.size(), signature) != 0) {
    error = "not a PNG file";
    return false;
  }
  int channels = 0;
  std::string compressed;
  std::size_t at = signature.size();
  while (at + 8 <= bytes.size()) {
    const std::uint32_t length = big_endian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    // The 12 bytes beyond the data are length, type and checksum; the checksum is skipped, not
    // compared.
    if (at + 12 + length > bytes.size()) {
      error = "truncated chunk " + type;
      return false;
    }
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(big_endian(bytes, data));
      image.height = static_cast<int>(big_endian(bytes, data + 4));
      const int depth = static_cast<unsigned char>(bytes[data + 8]);
      const int colourType = static_cast<unsigned char>(bytes[data + 9]);
      const int interlace = static_cast<unsigned char>(bytes[data + 12]);
      // Zero stands for a colour type not read here and, after the loop, for a missing IHDR.
      channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
      if (depth != 8 || channels == 0 || interlace != 0) {
        error = "unsupported PNG: depth " + std::to_string(depth) + ", colour type " +
                std::to_string(colourType) + ", interlace " + std::to_string(interlace);
        return false;
      }
    } else if (type == "IDAT") {
      // The IDAT chunks together form one zlib stream, so they are joined before inflating.
      compressed += bytes.substr(data, length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (channels == 0) {
    error = "no IHDR chunk";
    return false;
  }

  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  // Each row carries one filter byte in front. 200 x 120 RGB gives a stride of 600 and 601 * 120 =
  // 72120 bytes.
  std::vector<unsigned char> raw((stride + 1) * image.height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the capacity and comes back as the length written, so a stream that ends
  // early is refused too.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                 static_cast<uLong>(compressed.size())) != Z_OK ||
      rawSize != raw.size()) {
    error = "cannot inflate the image data";
    return false;
  }

  // The row above the first one counts as zeros.
  std::vector<unsigned char> previous(stride, 0);
  std::vector<unsigned char> row(stride);
  image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* line = raw.data() + y * (stride + 1);
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // The left neighbour is the same channel one pixel back, taken from the decoded row and not
      // from the filtered line.
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predictor = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predictor = a;
          break;
        case 2:
          predictor = b;
          break;
        case 3:
          predictor = (a + b) / 2;
          break;
        case 4:
          predictor = paeth(a, b, c);
          break;
        default:
          error = "unknown row filter " + std::to_string(filter);
          return false;
      }
      // The sum wraps modulo 256, as the filters require: 250 + 10 becomes 4.
      row[i] = static_cast<unsigned char>(line[1 + i] + predictor);
    }
    for (int x = 0; x < image.width; ++x) {
      for (int k = 0; k < 3; ++k) {
        // For RGBA the fourth byte is dropped, not blended.
        image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + k] = row[x * channels + k];
      }
    }
    previous = row;
  }
  return true;
}

}  // namespace twinplot_test
