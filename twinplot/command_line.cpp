// The command line of twinplot, through the runtime's parser. The first word names the picture;
// options may stand anywhere after it, and a word that is not an option is the input (DIR or
// FILE), at most one. The long options are the ones --help lists; -o is the short form of
// --output. Which picture takes which option is its row in pictures.cpp.
#include "twinplot/command_line.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "twinplot/pictures.h"

namespace twinplot {

namespace {

// The names here are the strings that the check in parse_command_line compares with, so a new or
// renamed row needs its branch there; a name without a branch would be accepted and have no
// effect. An empty second field marks an option without a value.
constexpr runtime::OptionSpec kOptions[] = {
    {"output", "FILE", "write the picture to FILE (also -o FILE)", 'o'},
    {"force", "", "replace the picture (and the --data file) if it exists"},
    {"family", "F", "the pole family, 100, 110 or 111 (poles, density)"},
    {"variant", "N", "twin variant N (1 to 12) only; poles and section with the matrix"},
    {"matrix", "", "the grains only, by volume (density, section45, odf, ipf)"},
    {"twins", "", "the operating twins only, by volume (density, section45, odf, ipf)"},
    {"unweighted", "", "each orientation once, not by its volume (density, section45)"},
    {"before", "", "each grain whole, before twinning (odf, ipf)"},
    {"halfwidth", "DEG", "kernel half-width, degrees: density, ipf 2-20 (7.5); odf 2-30 (10)"},
    {"projection", "P", "equal-area (the default) or stereographic (density)"},
    {"data", "FILE", "also write the numbers to FILE (density, odf, components, ipf)"},
    {"sections", "LIST", "odf: the phi2 of the sections, degrees, default 0,45,65"},
    {"sample-symmetry", "S", "odf: orthorhombic (the default, the rolled sheet) or none"},
    {"radius", "DEG", "components: within this angle of a component, default 15"},
    {"axis", "A", "ipf: the sample axis, RD (the default), TD or ND"},
    {"threads", "N", "read the files on N threads, default the cores up to 8 (same bytes)"},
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
    // Without a newline left, end is npos: substr then takes the whole rest and the text becomes
    // empty, which ends the loop. A text that ends in a newline therefore gives no extra blank
    // line, and an empty text gives an empty string.
    const std::size_t end = text.find('\n');
    lines += std::string(indent) + std::string(text.substr(0, end)) + "\n";
    text = end == text.npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Joins the fixed head and foot around one entry per picture row, so the help follows the table of
// pictures. Each entry is the usage, the default output set to the right, and the indented
// description.
std::string summary() {
  std::string text(kSummaryHead);
  for (const PictureRow& row : picture_rows()) {
    std::string usage = indented(row.usage, "  ");
    // Needs a usage text that is not empty, since pop_back on an empty string is undefined.
    usage.pop_back();  // the last line ends with what the command writes
    const std::string writes = "writes " + std::string(row.defaultOutput);
    // Length of the last usage line only. For a single line rfind gives npos, and npos + 1 wraps
    // to 0, so the whole string counts.
    const std::size_t last = usage.size() - (usage.rfind('\n') + 1);
    const std::size_t used = last + writes.size();
    // Pads so that the entry ends at column 82: a last line of 30 characters and a "writes" part
    // of 20 get 32 spaces between them. When the two already fill the width, one space keeps them
    // apart.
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
    // The separator goes before each name but the first: " or " before the last, a comma before
    // the others. Two names give "a or b", a single name stands alone.
    if (k > 0) names += k + 1 == rows.size() ? " or " : ", ";
    names += rows[k].word;
  }
  return names;
}

// Being noreturn, it lets callers go on after a failed test without a return of their own, as
// parse_command_line does when it dereferences the picture after the null test.
[[noreturn]] void usage_error(const std::string& message) {
  throw runtime::UsageError{message};
}

// text as a number of type T, all of it; otherwise "<option> needs <what>, not '<text>'".
template <typename T>
T parse_number(const std::string& option, const std::string& text, const char* what) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so stop must reach the end: "7.5" read
  // as an int stops at the point and is refused. Leading blanks and a plus sign are refused too,
  // and so is a value too large for T. For double, "nan" and "inf" do pass, so callers must check
  // the range.
  if (text.empty() || error != std::errc() || stop != end) {
    usage_error(option + " needs " + what + ", not '" + text + "'");
  }
  return value;
}

// "0,45,65": one to six phi2 values from 0 to 90 degrees.
std::vector<double> parse_sections(const std::string& option, const std::string& text) {
  std::vector<double> sections;
  std::size_t at = 0;
  for (;;) {
    // The last piece has no comma after it, and min turns npos into the text's size. In "0,45,65"
    // the pieces end at 2, 5 and 8, and 8 is the size, so the loop stops. A trailing comma leaves
    // an empty last piece, which parse_number refuses.
    const std::size_t end = std::min(text.find(',', at), text.size());
    const double value = parse_number<double>(
        option, text.substr(at, end - at), "phi2 values from 0 to 90 degrees separated by commas");
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(value >= 0.0 && value <= 90.0)) usage_error(option + " takes phi2 from 0 to 90 degrees");
    sections.push_back(value);
    if (end == text.size()) break;
    at = end + 1;
  }
  // Counted after the loop, so a bad value in a long list is reported before its length. The
  // values keep the order given, and repeats stay.
  if (sections.size() > 6) usage_error(option + " takes at most 6 sections");
  return sections;
}

}  // namespace

const runtime::ProgramInfo& program_info() {
  // Built on the first call and kept for the rest of the program, before info, which is made from
  // it; the returned reference stays valid.
  static const std::string text = summary();
  static const runtime::ProgramInfo info{"twinplot", text, kOptions,
                                         "COMMAND [DIR | FILE] [OPTION]...", true};
  return info;
}

Options parse_command_line(const std::vector<std::string>& args) {
  Options options;
  // Help and version are looked for before anything else is checked, so they work even on a
  // command line that is otherwise wrong. Words after "--" are not looked at.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      options.help = true;
      return options;
    }
    // No return here, because a later --help still takes precedence over --version.
    if (word == "--version") options.version = true;
  }
  // As with help, picture is still null here, so a caller must test both flags before using it.
  if (options.version) return options;
  if (args.empty()) usage_error("no picture named: give " + picture_names());
  // The picture must be the very first word: with "--force poles" the word "--force" is looked up
  // and reported as an unknown picture.
  options.picture = find_picture(args[0]);
  if (options.picture == nullptr) {
    usage_error("unknown picture '" + args[0] + "': give " + picture_names());
  }
  const PictureRow& row = *options.picture;

  // These pointers refer to the strings in args, which must stay unchanged until parse_arguments
  // has returned.
  std::vector<const char*> words;
  for (std::size_t i = 1; i < args.size(); ++i) words.push_back(args[i].c_str());
  bool partGiven = false;
  bool projectionGiven = false;
  // Allows one choice of part per command line; even the same option twice is an error. The
  // message names --before only for pictures that take it.
  const auto choosePart = [&](PartChoice part, const std::string& word) {
    if (partGiven) {
      usage_error(word + (row.takes(kTakesBefore)
                              ? ": give one of --matrix, --twins, --variant N and --before"
                              : ": give one of --matrix, --twins and --variant N"));
    }
    partGiven = true;
    options.part = part;
  };
  bool haveInput = false;
  // Each word checked as it is read: the first fault of the command line is the one reported.
  const auto check = [&](const runtime::GivenWord& given) {
    const std::string& name = given.name;
    const std::string& value = given.value;
    const std::string& shown = given.written;
    // An empty name marks the input word. haveInput, not the text, records that it was given, so
    // an empty word counts too and keeps the default from being filled in.
    if (name.empty()) {
      if (haveInput) {
        usage_error("more than one input given: '" + options.input + "' and '" + value + "'");
      }
      options.input = value;
      haveInput = true;
    } else if (name == "output") {
      // An empty name must be refused, because an empty output later means that the default is to
      // be used.
      if (value.empty()) usage_error(shown + " needs a file name");
      options.output = value;
    } else if (name == "force") {
      options.force = true;
    } else if (name == "variant") {
      options.variant = parse_number<int>(shown, value, "a whole number");
      if (options.variant < 1 || options.variant > 12) {
        usage_error("--variant must be a rank from 1 to 12");
      }
      // For pictures that choose a part, the variant is that choice and excludes --matrix, --twins
      // and --before. For others only the number is stored, and the test after parsing decides
      // whether it is allowed.
      if (row.takes(kTakesPart)) choosePart(PartChoice::variant, shown);
    } else if (name == "unweighted") {
      options.unweighted = true;
    } else if (name == "matrix" || name == "twins") {
      choosePart(name == "matrix" ? PartChoice::matrix : PartChoice::twins, shown);
    } else if (name == "before") {
      if (!row.takes(kTakesBefore))
        usage_error("--before belongs to " + pictures_taking(kTakesBefore));
      choosePart(PartChoice::before, shown);
    } else if (name == "halfwidth") {
      options.halfwidth = parse_number<double>(shown, value, "a number of degrees");
      const double largest = row.takes(kWideKernel) ? 30.0 : 20.0;
      // The lower limit also keeps 0 free to mean "not given", which the test after parsing relies
      // on. The negated form refuses NaN.
      if (!(options.halfwidth >= 2.0 && options.halfwidth <= largest)) {
        usage_error("--halfwidth must lie between 2 and " +
                    std::string(largest == 30.0 ? "30" : "20") + " degrees");
      }
    } else if (name == "sections") {
      if (!row.takes(kTakesSections))
        usage_error("--sections belongs to " + pictures_taking(kTakesSections));
      options.sections = parse_sections(shown, value);
    } else if (name == "sample-symmetry") {
      if (!row.takes(kTakesSections)) {
        usage_error("--sample-symmetry belongs to " + pictures_taking(kTakesSections));
      }
      if (value != "orthorhombic" && value != "none") {
        usage_error("--sample-symmetry must be orthorhombic or none, not '" + value + "'");
      }
      options.sampleSymmetry = value == "orthorhombic";
    } else if (name == "radius") {
      if (!row.takes(kTakesRadius))
        usage_error("--radius belongs to " + pictures_taking(kTakesRadius));
      options.radius = parse_number<double>(shown, value, "a number of degrees");
      if (!(options.radius >= 1.0 && options.radius <= 30.0)) {
        usage_error("--radius must lie between 1 and 30 degrees");
      }
    } else if (name == "axis") {
      if (!row.takes(kTakesAxis)) usage_error("--axis belongs to " + pictures_taking(kTakesAxis));
      const std::string axes[3] = {"RD", "TD", "ND"};
      const auto found = std::find(std::begin(axes), std::end(axes), value);
      if (found == std::end(axes)) usage_error("--axis must be RD, TD or ND, not '" + value + "'");
      // The position in the array is the stored number, so the order RD, TD, ND must agree with
      // the meaning of Options::axis: "TD" gives 1.
      options.axis = static_cast<int>(found - std::begin(axes));
    } else if (name == "threads") {
      options.threads = parse_number<int>(shown, value, "a whole number");
      if (options.threads < 1 || options.threads > 1024) {
        usage_error("--threads must be a whole number from 1 to 1024");
      }
    } else if (name == "projection") {
      // Needed because an explicit equal-area leaves stereographic at its default; without the
      // flag, the option would go unnoticed on a picture that does not take it.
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

  // The remaining tests of option against picture run once all words are read, so a malformed
  // value is reported before a misplaced option. A value different from its default shows that the
  // option was given.
  if (options.variant != 0 && !row.takes(kTakesVariant)) {
    usage_error("--variant belongs to " + pictures_taking(kTakesVariant));
  }
  if (options.family != 0 && !row.takes(kTakesFamily)) {
    usage_error("--family belongs to " + pictures_taking(kTakesFamily));
  }
  // --variant cannot be the cause here, since it chooses a part only when the row takes one.
  if (partGiven && !row.takes(kTakesPart)) {
    usage_error("--matrix and --twins belong to " + pictures_taking(kTakesPart));
  }
  if (options.unweighted && !row.takes(kTakesUnweighted)) {
    usage_error("--unweighted belongs to " + pictures_taking(kTakesUnweighted));
  }
  if (options.halfwidth != 0.0 && !row.takes(kTakesKernel)) {
    usage_error("--halfwidth belongs to " + pictures_taking(kTakesKernel));
  }
  if (projectionGiven && !row.takes(kTakesProjection)) {
    usage_error("--projection belongs to " + pictures_taking(kTakesProjection));
  }
  if (!options.data.empty() && !row.takes(kTakesData)) {
    usage_error("--data belongs to " + pictures_taking(kTakesData));
  }
  if (!haveInput) {
    // An empty default input marks a picture that cannot run without one; the row supplies the
    // words for what is missing.
    if (row.defaultInput.empty()) {
      usage_error(std::string(row.word) + " needs " + std::string(row.missingInput));
    }
    options.input = row.defaultInput;
  }
  if (options.output.empty()) options.output = row.defaultOutput;
  return options;
}

}  // namespace twinplot
