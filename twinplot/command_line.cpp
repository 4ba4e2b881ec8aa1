// The command line of twinplot. Options may stand anywhere after the subcommand; a word
// that is not an option is the input (DIR or FILE), at most one.
#include "twinplot/command_line.h"

#include <charconv>

#include "twinplot/plot_error.h"

namespace twinplot {

namespace {

[[noreturn]] void usage_error(const std::string& message) {
  throw PlotError(message + " (twinplot --help lists the commands)");
}

bool parse_picture_kind(const std::string& word, PictureKind& kind) {
  if (word == "poles") {
    kind = PictureKind::poles;
  } else if (word == "section") {
    kind = PictureKind::section;
  } else if (word == "sweep") {
    kind = PictureKind::sweep;
  } else if (word == "surface") {
    kind = PictureKind::surface;
  } else if (word == "density") {
    kind = PictureKind::density;
  } else if (word == "section45") {
    kind = PictureKind::section45;
  } else {
    return false;
  }
  return true;
}

int parse_whole_number(const std::string& option, const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    usage_error(option + " needs a whole number, not '" + text + "'");
  }
  return value;
}

double parse_degrees(const std::string& option, const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    usage_error(option + " needs a number of degrees, not '" + text + "'");
  }
  return value;
}

constexpr const char* kPictureNames = "poles, section, sweep, surface, density or section45";

// The value of an option given as "--name VALUE" or "--name=VALUE".
std::string option_value(const std::vector<std::string>& args, std::size_t& i,
                         const std::string& name) {
  const std::string& word = args[i];
  if (word.size() > name.size() && word.compare(0, name.size(), name) == 0 &&
      word[name.size()] == '=') {
    return word.substr(name.size() + 1);
  }
  if (i + 1 >= args.size()) usage_error(name + " needs a value");
  ++i;
  return args[i];
}

bool is_option(const std::string& word, const std::string& name) {
  return word == name || (word.size() > name.size() && word.compare(0, name.size(), name) == 0 &&
                          word[name.size()] == '=');
}

}  // namespace

Options parse_command_line(const std::vector<std::string>& args) {
  Options options;
  for (const std::string& word : args) {
    if (word == "--help" || word == "-h") {
      options.help = true;
      return options;
    }
  }
  if (args.empty()) usage_error(std::string("no picture named: give ") + kPictureNames);
  if (!parse_picture_kind(args[0], options.kind)) {
    usage_error("unknown picture '" + args[0] + "': give " + kPictureNames);
  }
  bool partGiven = false;
  bool projectionGiven = false;
  const auto choosePart = [&](PartChoice part, const std::string& word) {
    if (partGiven) usage_error(word + ": give one of --matrix, --twins and --variant N");
    partGiven = true;
    options.part = part;
  };

  bool haveInput = false;
  bool onlyInputs = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!onlyInputs && word == "--") {
      onlyInputs = true;
    } else if (!onlyInputs && word == "--force") {
      options.force = true;
    } else if (!onlyInputs && word == "-o") {
      if (i + 1 >= args.size()) usage_error("-o needs a file name");
      options.output = args[++i];
      if (options.output.empty()) usage_error("-o needs a file name");
    } else if (!onlyInputs && is_option(word, "--variant")) {
      options.variant = parse_whole_number("--variant", option_value(args, i, "--variant"));
      if (options.variant < 1 || options.variant > 12) {
        usage_error("--variant must be a rank from 1 to 12");
      }
      if (options.kind == PictureKind::density || options.kind == PictureKind::section45) {
        choosePart(PartChoice::variant, "--variant");
      }
    } else if (!onlyInputs && (word == "--matrix" || word == "--twins")) {
      choosePart(word == "--matrix" ? PartChoice::matrix : PartChoice::twins, word);
    } else if (!onlyInputs && is_option(word, "--halfwidth")) {
      options.halfwidth = parse_degrees("--halfwidth", option_value(args, i, "--halfwidth"));
      if (!(options.halfwidth >= 2.0 && options.halfwidth <= 20.0)) {
        usage_error("--halfwidth must lie between 2 and 20 degrees");
      }
    } else if (!onlyInputs && is_option(word, "--projection")) {
      const std::string projection = option_value(args, i, "--projection");
      projectionGiven = true;
      if (projection == "stereographic") {
        options.stereographic = true;
      } else if (projection == "equal-area") {
        options.stereographic = false;
      } else {
        usage_error("--projection must be equal-area or stereographic, not '" + projection + "'");
      }
    } else if (!onlyInputs && is_option(word, "--data")) {
      options.data = option_value(args, i, "--data");
      if (options.data.empty()) usage_error("--data needs a file name");
    } else if (!onlyInputs && is_option(word, "--family")) {
      options.family = parse_whole_number("--family", option_value(args, i, "--family"));
      if (options.family != 100 && options.family != 110 && options.family != 111) {
        usage_error("--family must be 100, 110 or 111");
      }
    } else if (!onlyInputs && word.size() > 1 && word[0] == '-') {
      usage_error("unknown option '" + word + "'");
    } else if (haveInput) {
      usage_error("more than one input given: '" + options.input + "' and '" + word + "'");
    } else {
      options.input = word;
      haveInput = true;
    }
  }

  const bool orientations =
      options.kind == PictureKind::density || options.kind == PictureKind::section45;
  const bool takesVariant =
      options.kind == PictureKind::poles || options.kind == PictureKind::section || orientations;
  if (options.variant != 0 && !takesVariant) {
    usage_error("--variant belongs to poles, section, density and section45");
  }
  if (options.family != 0 && options.kind != PictureKind::poles &&
      options.kind != PictureKind::density) {
    usage_error("--family belongs to poles and density");
  }
  if (partGiven && !orientations)
    usage_error("--matrix and --twins belong to density and section45");
  if (options.kind != PictureKind::density) {
    if (options.halfwidth != 0.0) usage_error("--halfwidth belongs to density");
    if (projectionGiven) usage_error("--projection belongs to density");
    if (!options.data.empty()) usage_error("--data belongs to density");
  }
  if (options.kind == PictureKind::density && options.family == 0) {
    usage_error("density needs --family 100, 110 or 111");
  }
  if (!haveInput) {
    switch (options.kind) {
      case PictureKind::poles:
      case PictureKind::section:
      case PictureKind::density:
      case PictureKind::section45:
        options.input = ".";
        break;
      case PictureKind::sweep:
        usage_error("sweep needs the strain file to draw, for instance STRAIN-CUBE.TXT");
      case PictureKind::surface:
        options.input = "ALL-DIRECTION.TXT";
        break;
    }
  }
  if (options.output.empty()) options.output = default_output_name(options.kind);
  return options;
}

std::string default_output_name(PictureKind kind) {
  switch (kind) {
    case PictureKind::poles:
      return "poles.svg";
    case PictureKind::section:
      return "section.svg";
    case PictureKind::sweep:
      return "sweep.svg";
    case PictureKind::surface:
      return "surface.svg";
    case PictureKind::density:
      return "density.png";
    case PictureKind::section45:
      return "section45.png";
  }
  return "twinplot.svg";
}

std::string help_text() {
  return R"(twinplot draws the result files of texpole, strainsweep and axisprobe as pictures.

usage:
  twinplot poles [DIR] [--variant N] [--family F]
      pole figure from 100-, 110- or 111-MATRIX.TXT and its -TWIN-01..12.TXT files in DIR;
      --variant N shows the matrix and twin variant N (rank 1..12) only; --family picks
      100, 110 or 111 when DIR holds more than one family. With ORIENTATIONS.TXT of the
      run in DIR, only the variants that carry volume are drawn.     writes poles.svg
  twinplot section [DIR] [--variant N]
      phi2 = 45 degree section from PHIS-MATRIX.TXT and PHIS-TWIN-01..12.TXT in DIR,
      records with 40 <= phi2 <= 45 only. These angles are folded; about half of the
      grains lie at a wrong place (section45 is sound).             writes section.svg
  twinplot sweep FILE
      true strains E1, E2, E3 against the scatter angle from a strainsweep file such as
      STRAIN-GOSS.TXT or a-FIBRE.TXT.                                 writes sweep.svg
  twinplot surface [FILE]
      strain surface of axisprobe's FILE (default ALL-DIRECTION.TXT), stereographic map in
      crystal axes, coloured by the magnitude of the strain.          writes surface.svg
  twinplot density [DIR] --family F [--halfwidth DEG] [--projection P] [--data FILE]
                   [--matrix | --twins | --variant N]
      pole-figure density in MRD of the {F} poles of ORIENTATIONS.TXT (texpole
      --orientations) in DIR, upper hemisphere, RD right, TD up: the texture after
      twinning, grains and operating twins weighted by volume; --matrix, --twins or
      --variant N count those orientations only, unweighted. --halfwidth: the kernel's
      half-width, 2 to 20 degrees (default 7.5); --projection equal-area (default) or
      stereographic; --data FILE also writes the density grid as text.
                                                                      writes density.png
  twinplot section45 [DIR] [--matrix | --twins | --variant N]
      phi2 = 45 degree section of ORIENTATIONS.TXT in DIR, every orientation reduced by
      cubic crystal and orthorhombic sample symmetry into 0..90 degrees and kept within
      45 +- 5 degrees of phi2; point area by volume fraction.        writes section45.png

DIR defaults to the current folder; the picture is written to the current folder.
options:
  -o FILE     write the picture to FILE instead of the default name; the extension picks
              the format: .png, .pdf or .svg
  --force     replace the output file if it exists (otherwise an existing file is kept
              and twinplot stops with an error)
  --help      show this text
Records that are not finite (NaN angles of a cube-oriented grain) are skipped and counted in
the legend. Above 20000 markers only every k-th grain or record is drawn, as the legend says.
A missing file, a line that is not a record or a run with nothing to draw ends twinplot with
exit status 2.
)";
}

}  // namespace twinplot
