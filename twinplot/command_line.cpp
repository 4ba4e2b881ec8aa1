// The command line of twinplot. Options may stand anywhere after the subcommand; a word
// that is not an option is the input (DIR or FILE), at most one. The long options are the
// ones of kProgramInfo, which --help lists; -o is the short form of --output.
#include "twinplot/command_line.h"

#include <charconv>

namespace twinplot {

namespace {

constexpr runtime::OptionSpec kOptions[] = {
    {"output", "FILE", "write the picture to FILE (also -o FILE)"},
    {"force", "", "replace the picture (and the --data file) if it exists"},
    {"family", "F", "the pole family, 100, 110 or 111 (poles, density)"},
    {"variant", "N", "twin variant N (rank 1 to 12) only; poles and section with the matrix"},
    {"matrix", "", "the grains only, unweighted (density, section45)"},
    {"twins", "", "the operating twins only, unweighted (density, section45)"},
    {"halfwidth", "DEG", "the kernel's half-width, 2 to 20 degrees, default 7.5 (density)"},
    {"projection", "P", "equal-area (the default) or stereographic (density)"},
    {"data", "FILE", "also write the density grid as text to FILE (density)"},
};

constexpr const char* kSummary =
    "Draws the result files of texpole, strainsweep and axisprobe as pictures: one picture\n"
    "per command, written to the current folder; the extension of its name picks the\n"
    "format, .png, .pdf or .svg. DIR defaults to the current folder.\n"
    "\n"
    "Commands:\n"
    "  poles [DIR] [--variant N] [--family F]                          writes poles.svg\n"
    "      pole figure of 100-, 110- or 111-MATRIX.TXT and its -TWIN-01..12.TXT files;\n"
    "      with ORIENTATIONS.TXT of the run in DIR, only the variants with volume are drawn\n"
    "  section [DIR] [--variant N]                                   writes section.svg\n"
    "      phi2 = 45 degree section of PHIS-MATRIX.TXT and PHIS-TWIN-01..12.TXT, records\n"
    "      with 40 <= phi2 <= 45; these angles are folded, which places about half of\n"
    "      the grains wrongly (section45 is sound)\n"
    "  sweep FILE                                                      writes sweep.svg\n"
    "      true strains E1, E2, E3 against the scatter angle of a strainsweep file such\n"
    "      as STRAIN-GOSS.TXT or a-FIBRE.TXT\n"
    "  surface [FILE]                                                writes surface.svg\n"
    "      strain surface of axisprobe's FILE (default ALL-DIRECTION.TXT): stereographic\n"
    "      map in crystal axes, coloured by the magnitude of the strain\n"
    "  density [DIR] --family F [--halfwidth DEG] [--projection P] [--data FILE]\n"
    "          [--matrix | --twins | --variant N]                    writes density.png\n"
    "      pole-figure density in MRD of the {F} poles of ORIENTATIONS.TXT (texpole\n"
    "      --orientations), upper hemisphere, RD right, TD up: grains and operating\n"
    "      twins weighted by volume, or the part chosen, unweighted\n"
    "  section45 [DIR] [--matrix | --twins | --variant N]          writes section45.png\n"
    "      phi2 = 45 degree section of ORIENTATIONS.TXT, every orientation reduced by\n"
    "      cubic crystal and orthorhombic sample symmetry, copies within 45 +- 5 degrees\n"
    "\n"
    "Records that are not finite are skipped and counted in the legend. Above 20000\n"
    "markers only every k-th grain is drawn, as the picture says. A missing file, a line\n"
    "that is not a record or a run with nothing to draw ends twinplot with status 2.\n";

[[noreturn]] void usage_error(const std::string& message) {
  throw runtime::UsageError{message};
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

const runtime::OptionSpec* find_option(std::string_view name) {
  for (const runtime::OptionSpec& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

const runtime::ProgramInfo kProgramInfo{"twinplot", kSummary, kOptions,
                                        "COMMAND [DIR | FILE] [OPTION]..."};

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
    const bool isOption = !onlyInputs && word.size() > 1 && word[0] == '-';
    if (!isOption) {
      if (haveInput) {
        usage_error("more than one input given: '" + options.input + "' and '" + word + "'");
      }
      options.input = word;
      haveInput = true;
      continue;
    }
    if (word == "--") {
      onlyInputs = true;
      continue;
    }
    // "-o FILE", "--name", "--name VALUE" or "--name=VALUE".
    std::string name;
    std::string value;
    bool valueGiven = false;
    if (word == "-o") {
      name = "output";
    } else if (word.starts_with("--")) {
      const std::size_t equals = word.find('=');
      name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      if (equals != std::string::npos) {
        value = word.substr(equals + 1);
        valueGiven = true;
      }
    }
    const runtime::OptionSpec* option = find_option(name);
    if (option == nullptr) usage_error("unknown option '" + word + "'");
    const std::string shown = word == "-o" ? word : "--" + name;
    if (option->valueName.empty()) {
      if (valueGiven) usage_error(shown + " takes no value");
    } else if (!valueGiven) {
      if (i + 1 >= args.size()) {
        usage_error(shown + " needs a value (" + std::string(option->valueName) + ")");
      }
      value = args[++i];
    }

    if (name == "output") {
      if (value.empty()) usage_error(shown + " needs a file name");
      options.output = value;
    } else if (name == "force") {
      options.force = true;
    } else if (name == "variant") {
      options.variant = parse_whole_number(shown, value);
      if (options.variant < 1 || options.variant > 12) {
        usage_error("--variant must be a rank from 1 to 12");
      }
      if (options.kind == PictureKind::density || options.kind == PictureKind::section45) {
        choosePart(PartChoice::variant, shown);
      }
    } else if (name == "matrix" || name == "twins") {
      choosePart(name == "matrix" ? PartChoice::matrix : PartChoice::twins, shown);
    } else if (name == "halfwidth") {
      options.halfwidth = parse_degrees(shown, value);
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
      options.family = parse_whole_number(shown, value);
      if (options.family != 100 && options.family != 110 && options.family != 111) {
        usage_error("--family must be 100, 110 or 111");
      }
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

}  // namespace twinplot
