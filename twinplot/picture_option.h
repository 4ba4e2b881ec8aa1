// The options a picture declares in its row: each one's words for the command line and the
// command's help, its default, and the check of its value; and the values a command line gave,
// read back by the picture by the option's name.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/command_line.h"
#include "texture/texture_input.h"
#include "texture/texture_part.h"

namespace twinplot {

using OptionValue =
    std::variant<bool, int, double, std::string, std::vector<double>, std::vector<std::string>>;

// One option of a picture. An option of the same name may differ from picture to picture (the
// range of --halfwidth, its default, whether --variant picks a part).
struct PictureOption {
  runtime::OptionSpec declared;  // its name, value name and line in the command's help
  OptionValue fallback;          // the value when it is not given
  // The default as the command's help shows it; empty: the fallback, unless it is a flag, 0 or
  // empty.
  std::string_view shownValue;
  // The value as written; throws runtime::UsageError naming the option (given.written).
  OptionValue (*read)(const PictureOption& option, const runtime::GivenWord& given);
  double low = 0.0, high = 0.0;  // the range of a number
  // A word that picks the part of the texture (--matrix, --twins, --variant N, --before): at
  // most one of them is given. Any other option leaves it `after`.
  texture::PartKind part = texture::PartKind::after;
  // An option of the reading of a measured texture (texpole --grains' own), refused for a run.
  bool reading = false;
};

// What the command line gave a picture: its input and output, and the value of every option of
// its row, given or by default.
class Given {
 public:
  std::string input;        // DIR or FILE
  std::string secondInput;  // a picture of two inputs (compare): the second
  std::string output;       // the picture to create; its extension gives the format
  bool force = false;       // replace an existing output file
  int threads = 0;          // --threads N: 1..1024; 0 the default (texture::picture_threads)

  // The value of the row's option of that name; the row must declare it.
  bool flag(std::string_view name) const;
  int integer(std::string_view name) const;
  double number(std::string_view name) const;
  const std::string& text(std::string_view name) const;
  const std::vector<double>& numbers(std::string_view name) const;
  // A repeatable option's values, in the order given.
  const std::vector<std::string>& texts(std::string_view name) const;
  // Whether the row declares the option and the command line gave it.
  bool given(std::string_view name) const;
  // The part of the texture the words chose (after twinning when none), --unweighted with it.
  texture::TexturePart part() const;
  // The same for the ORIENTATIONS.TXT it is taken from: throws runtime::PlotError for a part
  // option given for a file of one part (texture::is_one_part_file), which has no parts.
  texture::TexturePart part_of(const std::filesystem::path& file) const;
  // The part of a texture picture's input: a measured texture's one, or part_of a run's file.
  texture::TexturePart part_of(const texture::TextureInput& read) const;

  // For the command line: an option's value, given or its fallback; the part chosen.
  void set(std::string_view name, OptionValue value, bool given);
  void choose_part(texture::PartKind kind, int variant);

 private:
  const OptionValue& value(std::string_view name) const;
  struct Entry {
    OptionValue value;
    bool given = false;
  };
  std::map<std::string, Entry, std::less<>> values_;
  texture::TexturePart part_;
};

// The options pictures take, each made once here and named in the rows of the pictures that take
// it. Historical name: the PictureOptions bitmask (kTakesVariant ...) over one shared Options.)
namespace option {
PictureOption variant_rank();  // --variant N of poles and section: the matrix and that variant
PictureOption variant_part();  // --variant N picking that variant's orientations
PictureOption family(int fallback, std::string_view shown = {});
PictureOption matrix();
PictureOption twins();
PictureOption before();
PictureOption unweighted();
PictureOption halfwidth(double highest, double fallback);
PictureOption projection();
PictureOption data();
PictureOption sections();
PictureOption sample_symmetry();
PictureOption radius(double fallback);
PictureOption axis();
PictureOption overlap();
PictureOption component();  // repeatable
PictureOption bootstrap();
PictureOption seed();
// --phase, --min-ci, --columns, --radians, --rd and --nd: how a measured texture is read.
std::vector<PictureOption> reading();
// --part-a P, --part-b P of compare: after, matrix, twins, variant:N or before.
PictureOption part_of(std::string_view name, std::string_view help);
}  // namespace option

}  // namespace twinplot
