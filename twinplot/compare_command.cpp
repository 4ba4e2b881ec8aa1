/*
 * Reads two textures into lists of weighted orientations, compares them, and renders the one
 * result as picture, data text and console text, so the three outputs rest on the same numbers. A
 * separate parser turns the name of a part into the value that tells the reader which rows to
 * take. The thread count is settled once and passed to both reads and to the comparison. Nothing
 * is kept between calls.
 */
#include "twinplot/compare_command.h"

#include <charconv>
#include <filesystem>

#include "maps/grain_list.h"
#include "runtime/result_files.h"
#include "texture/record_stream.h"
#include "twinplot/compare_figure.h"

namespace twinplot {

using namespace texture;

namespace {

struct Texture {
  std::vector<WeightedOrientation> orientations;
  std::string name;  // as shown, with its part
  std::vector<std::string> notes;
};

Texture read_texture(const std::string& input, const maps::TexturePart& part, int threads) {
  std::filesystem::path path = input;
  std::error_code error;
  // A folder stands for the orientation file inside it. With an error_code the test returns false
  // instead of throwing, so a path that cannot be examined goes on unchanged to the reader.
  if (std::filesystem::is_directory(path, error)) path /= runtime::kOrientationFileName;
  maps::GrainReadOptions reading;
  reading.twinned = false;  // compared as measured, whatever the lattice of its phase
  reading.part = part;
  reading.threads = threads;
  const maps::GrainReading read = maps::read_grains_file(path.string(), reading);
  Texture texture;
  texture.name = path.string();
  if (!part.is_every_row()) texture.name += " (" + maps::texture_part_text(part) + ")";
  texture.orientations.reserve(read.list.grains.size());
  for (std::size_t i = 0; i < read.list.grains.size(); ++i) {
    texture.orientations.push_back({maps::scaled_weight(read.list, i), read.list.grains[i].angles});
  }
  texture.notes = read.notes;
  return texture;
}

}  // namespace

std::optional<maps::TexturePart> parse_texture_part(const std::string& text) {
  using Kind = maps::PartKind;
  if (text == "after") return maps::TexturePart{Kind::after, 0};
  if (text == "matrix") return maps::TexturePart{Kind::matrix, 0};
  if (text == "twins") return maps::TexturePart{Kind::twins, 0};
  if (text == "before") return maps::TexturePart{Kind::before, 0};
  // Everything after the eight characters of the prefix must be one whole number: variant:12 gives
  // 12, while variant:, variant:+3, variant:3x, variant:13 and a number too large for int end in
  // nullopt.
  if (text.rfind("variant:", 0) == 0) {
    int n = 0;
    const char* begin = text.data() + 8;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(begin, end, n);
    if (failure == std::errc() && stop == end && n >= 1 && n <= 12) {
      return maps::TexturePart{Kind::variant, n};
    }
  }
  return std::nullopt;
}

Drawn draw_compare_command(const CompareOptions& options) {
  const int threads = picture_threads(options.threads);
  const Texture a = read_texture(options.a, options.partA, threads);
  const Texture b = read_texture(options.b, options.partB, threads);
  CompareFigure figure;
  figure.nameA = a.name;
  figure.nameB = b.name;
  figure.comparison = compare_textures(a.orientations, b.orientations, kDefaultOdfHalfwidthDeg,
                                       SampleSymmetry::orthorhombic, {0.0, 45.0, 65.0},
                                       kDefaultComponentRadiusDeg, threads);
  Drawn drawn;
  drawn.picture = draw_compare_figure(figure);
  drawn.data = compare_data_text(figure);
  drawn.console = compare_summary_text(figure);
  // A's notes come before B's, and a note that both readings give is listed twice.
  for (const std::string& note : a.notes) drawn.notes.push_back(note);
  for (const std::string& note : b.notes) drawn.notes.push_back(note);
  // The sum over both inputs, so a file compared with itself counts twice.
  drawn.grains = a.orientations.size() + b.orientations.size();
  return drawn;
}

}  // namespace twinplot
