// The command line of twinplot, through the runtime's parser. The first word names the picture;
// options may stand anywhere after it, and a word that is not an option is the input (DIR or
// FILE), at most one. The long options are the ones --help lists; -o is the short form of
// --output. Which picture takes which option is its row in pictures.cpp.
#include "twinplot/command_line.h"

#include <charconv>

#include "twinplot/pictures.h"

namespace twinplot {

namespace {

constexpr runtime::OptionSpec kOptions[] = {
    {"output", "FILE", "write the picture to FILE (also -o FILE)", 'o'},
    {"force", "", "replace the picture (and the --data file) if it exists"},
    {"family", "F", "the pole family, 100, 110 or 111 (poles, density)"},
    {"variant", "N", "twin variant N (rank 1 to 12) only; poles and section with the matrix"},
    {"matrix", "", "the grains only, unweighted (density, section45)"},
    {"twins", "", "the operating twins only, unweighted (density, section45)"},
    {"halfwidth", "DEG", "the kernel's half-width, 2 to 20 degrees, default 7.5 (density)"},
    {"projection", "P", "equal-area (the default) or stereographic (density)"},
    {"data", "FILE", "also write the density grid as text to FILE (density)"},
};

constexpr std::string_view kSummaryHead =
    "Draws the result files of texpole, strainsweep and axisprobe as pictures: one picture\n"
    "per command, written to the current folder; the extension of its name picks the\n"
    "format, .png, .pdf or .svg. DIR defaults to the current folder.\n"
    "\n"
    "Commands:\n";

constexpr std::string_view kSummaryFoot =
    "\n"
    "Records that are not finite are skipped and counted in the legend. Above 20000\n"
    "markers only every k-th grain is drawn, as the picture says. A missing file, a line\n"
    "that is not a record or a run with nothing to draw ends twinplot with status 2.\n";

// The column at which "writes <default output>" ends in the list of commands.
constexpr std::size_t kCommandLineEnd = 82;

// Each text line with the indent before it.
std::string indented(std::string_view text, std::string_view indent) {
  std::string lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines += std::string(indent) + std::string(text.substr(0, end)) + "\n";
    text = end == text.npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::string summary() {
  std::string text(kSummaryHead);
  for (const PictureRow& row : picture_rows()) {
    std::string usage = indented(row.usage, "  ");
    usage.pop_back();  // the last line ends with what the command writes
    const std::string writes = "writes " + std::string(row.defaultOutput);
    const std::size_t last = usage.size() - (usage.rfind('\n') + 1);
    const std::size_t used = last + writes.size();
    text += usage + std::string(used < kCommandLineEnd ? kCommandLineEnd - used : 1, ' ') + writes +
            "\n" + indented(row.about, "      ");
  }
  return text + std::string(kSummaryFoot);
}

// "poles, section, ... or section45".
std::string picture_names() {
  std::string names;
  const std::span<const PictureRow> rows = picture_rows();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (k > 0) names += k + 1 == rows.size() ? " or " : ", ";
    names += rows[k].word;
  }
  return names;
}

[[noreturn]] void usage_error(const std::string& message) {
  throw runtime::UsageError{message};
}

// text as a number of type T, all of it; otherwise "<option> needs <what>, not '<text>'".
template <typename T>
T parse_number(const std::string& option, const std::string& text, const char* what) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    usage_error(option + " needs " + what + ", not '" + text + "'");
  }
  return value;
}

}  // namespace

const runtime::ProgramInfo& program_info() {
  static const std::string text = summary();
  static const runtime::ProgramInfo info{"twinplot", text, kOptions,
                                         "COMMAND [DIR | FILE] [OPTION]...", true};
  return info;
}

Options parse_command_line(const std::vector<std::string>& args) {
  Options options;
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      options.help = true;
      return options;
    }
    if (word == "--version") options.version = true;
  }
  if (options.version) return options;
  if (args.empty()) usage_error("no picture named: give " + picture_names());
  options.picture = find_picture(args[0]);
  if (options.picture == nullptr) {
    usage_error("unknown picture '" + args[0] + "': give " + picture_names());
  }
  const PictureRow& row = *options.picture;

  std::vector<const char*> words;
  for (std::size_t i = 1; i < args.size(); ++i) words.push_back(args[i].c_str());
  bool partGiven = false;
  bool projectionGiven = false;
  const auto choosePart = [&](PartChoice part, const std::string& word) {
    if (partGiven) usage_error(word + ": give one of --matrix, --twins and --variant N");
    partGiven = true;
    options.part = part;
  };
  bool haveInput = false;
  // Each word checked as it is read: the first fault of the command line is the one reported.
  const auto check = [&](const runtime::GivenWord& given) {
    const std::string& name = given.name;
    const std::string& value = given.value;
    const std::string& shown = given.written;
    if (name.empty()) {
      if (haveInput) {
        usage_error("more than one input given: '" + options.input + "' and '" + value + "'");
      }
      options.input = value;
      haveInput = true;
    } else if (name == "output") {
      if (value.empty()) usage_error(shown + " needs a file name");
      options.output = value;
    } else if (name == "force") {
      options.force = true;
    } else if (name == "variant") {
      options.variant = parse_number<int>(shown, value, "a whole number");
      if (options.variant < 1 || options.variant > 12) {
        usage_error("--variant must be a rank from 1 to 12");
      }
      if (row.takes(kTakesPart)) choosePart(PartChoice::variant, shown);
    } else if (name == "matrix" || name == "twins") {
      choosePart(name == "matrix" ? PartChoice::matrix : PartChoice::twins, shown);
    } else if (name == "halfwidth") {
      options.halfwidth = parse_number<double>(shown, value, "a number of degrees");
      if (!(options.halfwidth >= 2.0 && options.halfwidth <= 20.0)) {
        usage_error("--halfwidth must lie between 2 and 20 degrees");
      }
    } else if (name == "projection") {
      projectionGiven = true;
      if (value == "stereographic") {
        options.stereographic = true;
      } else if (value == "equal-area") {
        options.stereographic = false;
      } else {
        usage_error("--projection must be equal-area or stereographic, not '" + value + "'");
      }
    } else if (name == "data") {
      if (value.empty()) usage_error("--data needs a file name");
      options.data = value;
    } else if (name == "family") {
      options.family = parse_number<int>(shown, value, "a whole number");
      if (options.family != 100 && options.family != 110 && options.family != 111) {
        usage_error("--family must be 100, 110 or 111");
      }
    }
  };
  runtime::parse_arguments(program_info(), words, check);

  if (options.variant != 0 && !row.takes(kTakesVariant)) {
    usage_error("--variant belongs to " + pictures_taking(kTakesVariant));
  }
  if (options.family != 0 && !row.takes(kTakesFamily)) {
    usage_error("--family belongs to " + pictures_taking(kTakesFamily));
  }
  if (partGiven && !row.takes(kTakesPart)) {
    usage_error("--matrix and --twins belong to " + pictures_taking(kTakesPart));
  }
  if (!row.takes(kTakesKernel)) {
    const std::string owners = pictures_taking(kTakesKernel);
    if (options.halfwidth != 0.0) usage_error("--halfwidth belongs to " + owners);
    if (projectionGiven) usage_error("--projection belongs to " + owners);
    if (!options.data.empty()) usage_error("--data belongs to " + owners);
  }
  if (row.takes(kNeedsFamily) && options.family == 0) {
    usage_error(std::string(row.word) + " needs --family 100, 110 or 111");
  }
  if (!haveInput) {
    if (row.defaultInput.empty()) {
      usage_error(std::string(row.word) + " needs " + std::string(row.missingInput));
    }
    options.input = row.defaultInput;
  }
  if (options.output.empty()) options.output = row.defaultOutput;
  return options;
}

}  // namespace twinplot
