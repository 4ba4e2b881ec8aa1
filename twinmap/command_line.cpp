// The command line of twinmap through the runtime's parser: the first word names the command,
// options may stand anywhere after it, and the one word that is not an option is the map.
#include "twinmap/command_line.h"

#include <algorithm>

#include "maps/column_table.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/named_values.h"
#include "twinmap/commands.h"

namespace twinmap {
namespace {

// Each row is the name, the word for its value, the help line and, for one row, a short letter. An
// empty value word marks a switch, which the parser below reads with has(). A new option that some
// command must refuse also needs a line in taken(), which lets unknown names through.
constexpr runtime::OptionSpec kOptions[] = {
    {"threshold", "DEG", "a grain boundary where neighbours differ by more, default 10"},
    {"min-points", "N", "grains of fewer points are counted apart as small, default 5"},
    {"brandon", "DEG", "a Σ3 boundary within DEG of 60° about <111>, default 8.66 (15/√3)"},
    {"loading", "L", "twins: tension or compression along --axis"},
    {"axis", "A", "twins: the loading axis RD (default), TD or ND; grains: the colour key's, ND"},
    {"tensor", "A11,...,A33", "twins: a stress tensor in RD TD ND, nine values row by row"},
    {"output", "LIST", "parents: the orientation list to write (also -o LIST)", 'o'},
    {"as-is", "", "parents: every grain as it is, twins not folded into their parents"},
    {"dir", "DIR", "grains, twins: write the files in DIR, default the current folder"},
    {"force", "", "replace the files written if they exist"},
    {"phase", "P", "the map's phase to take, by name or number (as texpole --grains)"},
    {"min-ci", "X", ".ang: points of a lower confidence index are not grain points"},
    {"columns", "A,B,C", "a column table: the columns of phi1, Phi, phi2 (numbers or names)"},
    {"xy", "X,Y", "a column table: the columns of x and y (numbers or names)"},
    {"radians", "", "a column table's angles are radians"},
    {"rd", "AXIS", "the file's axis along RD: x, y, z, -x, -y or -z (default x)"},
    {"nd", "AXIS", "the file's axis along ND (default z)"},
    {"threads", "N", "work on N threads, default the cores up to 8 (same results)"},
};

constexpr std::string_view kSummaryHead =
    "Finds the grains and the Σ3 twins of a measured map (.ang on a square or hexagonal\n"
    "grid, .ctf, or a column table with --xy), ranks each twin's plane by the driving force\n"
    "of the loading on its parent, and writes the texture before twinning.\n"
    "\n"
    "Commands:\n";

constexpr std::string_view kSummaryFoot =
    "\n"
    "Points of another phase and points not indexed separate grains. A map without positions,\n"
    "or an option the command does not take, ends twinmap with status 2.\n";

using runtime::indented;

// Built from the command table, so a new row there shows up in the help without a change here.
std::string summary() {
  std::string text(kSummaryHead);
  for (const CommandRow& row : command_rows()) {
    text += indented(row.usage, "  ") + indented(row.about, "      ");
  }
  return text + std::string(kSummaryFoot);
}

[[noreturn]] void usage_error(const std::string& message) {
  throw runtime::UsageError{message};
}

// Text that is no number ends in a UsageError naming the option, so a caller has a value in hand
// and checks its range alone.
double parse_double(const std::string& option, const std::string& text, const char* what) {
  const std::optional<double> value = runtime::real_of_text(text);
  if (!value) usage_error(option + " needs " + what + ", not '" + text + "'");
  return *value;
}

// Empty items are kept: "1,2," gives three items, the last one empty, and an empty text gives one.
// The count check of --tensor therefore sees a stray comma as an extra value.
std::vector<std::string> comma_list(const std::string& text) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    // find gives npos after the last comma; the minimum turns it into the end of the text, which
    // also ends the loop.
    const std::size_t end = std::min(text.find(',', at), text.size());
    items.push_back(text.substr(at, end - at));
    if (end == text.size()) break;
    at = end + 1;
  }
  return items;
}

// Upper and lower case are the same here. The result is the 1-based axis number, which the grain
// picture uses as a matrix column.
int sample_axis(const std::string& option, const std::string& text) {
  std::string upper;
  // toupper is undefined for negative values, which a plain char can hold for bytes beyond ASCII,
  // hence the cast to unsigned char.
  for (const char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "RD") return 1;
  if (upper == "TD") return 2;
  if (upper == "ND") return 3;
  usage_error(option + " takes RD, TD or ND, not '" + text + "'");
}

// Which command takes an option beyond the ones every command takes.
bool taken(const CommandRow& row, std::string_view option) {
  if (option == "loading" || option == "tensor") return row.takes(kTakesLoading);
  // One option with two meanings: the loading axis for twins, the colour key's axis for grains. A
  // command with neither flag refuses it.
  if (option == "axis") return row.takes(kTakesLoading) || row.takes(kTakesKeyAxis);
  if (option == "output" || option == "as-is") return row.takes(kTakesOutput);
  if (option == "dir") return row.takes(kTakesDir);
  // Whatever is not named above, such as the reading and grain options, belongs to every command.
  return true;
}

}  // namespace

const runtime::ProgramInfo& program_info() {
  // Declared before info, so that it is ready when info is built and is destroyed after it.
  static const std::string text = summary();
  static const runtime::ProgramInfo info{"twinmap", text, kOptions, "COMMAND MAP [OPTION]...",
                                         true};
  return info;
}

// Works in three stages: a scan for help and version, the command word, then the options through
// the runtime's parser, whose values are checked and copied one by one. With help or version set
// it returns early and command stays null, so the caller must test those two first.
Options parse_command_line(const std::vector<std::string>& args) {
  Options options;
  // This scan runs before the command is looked up, so that --help works with no command or map
  // and beside words that would be errors. --help wins over --version in either order, and words
  // after "--" are not looked at.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      options.help = true;
      return options;
    }
    if (word == "--version") options.version = true;
  }
  if (options.version) return options;
  if (args.empty()) usage_error("no command: grains, twins or parents");
  options.command = find_command(args[0]);
  if (options.command == nullptr) {
    usage_error("'" + args[0] + "' is not a command: grains, twins or parents");
  }
  const CommandRow& row = *options.command;
  std::vector<const char*> words;
  // The pointers lead into args, which must stay unchanged while they are in use. The command word
  // at 0 is left out.
  for (std::size_t k = 1; k < args.size(); ++k) words.push_back(args[k].c_str());
  // The callback sorts the words: one without an option name is the map, and a second one is an
  // error. An option the command does not take is refused here by name, so the code below need not
  // ask again whether it was allowed.
  const runtime::Arguments given =
      runtime::parse_arguments(program_info(), words, [&](const runtime::GivenWord& word) {
        if (word.name.empty()) {
          if (!options.map.empty()) {
            usage_error("one map only: '" + options.map + "' and '" + word.value + "'");
          }
          options.map = word.value;
        } else if (!taken(row, word.name)) {
          usage_error(word.written + " is not an option of twinmap " + std::string(row.word));
        }
      });
  // An empty word given as the map counts as none.
  if (options.map.empty()) usage_error("twinmap " + std::string(row.word) + " needs a MAP");

  maps::GrainReadOptions& reading = options.reading;
  reading.phase = given.value("phase");
  if (auto v = given.value("min-ci")) reading.minCi = parse_double("--min-ci", *v, "a number");
  if (auto v = given.value("columns")) {
    const auto columns = maps::parse_column_choice(*v);
    if (!columns || columns->size() != 3) {
      usage_error("--columns " + *v +
                  ": three columns (phi1,Phi,phi2), each a 1-based number or a name of the "
                  "table's heading line");
    }
    reading.columns = *columns;
  }
  if (auto v = given.value("xy")) {
    const auto xy = maps::parse_xy_choice(*v);
    if (!xy) usage_error("--xy " + *v + ": two columns X,Y, numbers or names");
    reading.xy = *xy;
  }
  reading.radians = given.has("radians");
  // The first letter of the name picks the field of the frame to set; an option not given leaves
  // the frame's default.
  for (const char* name : {"rd", "nd"}) {
    if (auto v = given.value(name)) {
      const std::optional<maps::SignedAxis> axis = maps::parse_signed_axis(*v);
      if (!axis) {
        usage_error("--" + std::string(name) + " " + *v +
                    ": an axis of the file is x, y, z, -x, -y or -z");
      }
      (name[0] == 'r' ? reading.frame.rd : reading.frame.nd) = *axis;
    }
  }
  // Compared after both options are read, so that defaults count: --rd z alone is refused, because
  // ND is z by default. The sign plays no part, so x with -x is refused too.
  if (reading.frame.rd.axis == reading.frame.nd.axis) {
    usage_error("--rd " + maps::axis_text(reading.frame.rd) + " --nd " +
                maps::axis_text(reading.frame.nd) + ": RD and ND must be perpendicular");
  }

  mapgrains::GrainOptions& grains = options.grains;
  if (auto v = given.value("threshold")) {
    grains.thresholdDeg = parse_double("--threshold", *v, "an angle in degrees");
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(grains.thresholdDeg > 0.0 && grains.thresholdDeg < 62.8)) {
      usage_error("--threshold takes an angle above 0 and below 62.8 degrees");
    }
  }
  if (auto n = given.integer("min-points", 1, 1000000000)) grains.minPoints = *n;
  if (auto v = given.value("brandon")) {
    grains.brandonDeg = parse_double("--brandon", *v, "an angle in degrees");
    if (!(grains.brandonDeg > 0.0 && grains.brandonDeg <= 30.0)) {
      usage_error("--brandon takes an angle above 0 and up to 30 degrees");
    }
  }
  grains.threads = runtime::default_threads(8);
  if (auto n = given.integer("threads", 1, 1024)) grains.threads = *n;
  // Must follow the --threads override, so that reading the map and finding the grains use the
  // same number.
  reading.threads = grains.threads;

  // A command that takes a loading must get exactly one of --loading and --tensor; both together
  // and neither are errors.
  if (row.takes(kTakesLoading)) {
    const auto loading = given.value("loading");
    const auto tensor = given.value("tensor");
    if (loading && tensor) usage_error("--loading and --tensor: one of them");
    // The tensor is already given in RD, TD and ND, so a loading axis beside it would have nothing
    // to act on.
    if (tensor && given.has("axis")) usage_error("--axis goes with --loading, not with --tensor");
    if (loading) {
      if (*loading == "tension") {
        options.loading.code = twinning::kTension;
      } else if (*loading == "compression") {
        options.loading.code = twinning::kCompression;
      } else {
        usage_error("--loading takes tension or compression, not '" + *loading + "'");
      }
      if (auto v = given.value("axis")) options.loading.axis = sample_axis("--axis", *v);
    } else if (tensor) {
      const std::vector<std::string> values = comma_list(*tensor);
      if (values.size() != 9) usage_error("--tensor takes nine values A11,A12,...,A33");
      options.loading.code = twinning::kStressTensor;
      // Row by row: value k belongs to row k / 3 and column k % 3, counted from 0, so A23 is
      // values[5].
      for (std::size_t k = 0; k < 9; ++k) {
        options.loading.tensor.a[k] = parse_double("--tensor", values[k], "nine numbers");
      }
    } else {
      usage_error("twinmap twins needs --loading tension|compression or --tensor A11,...,A33");
    }
    options.loadingGiven = true;
  } else if (auto v = given.value("axis")) {
    // Reached by commands without a loading; of these, the callback has let --axis through for
    // those with a key axis alone.
    options.keyAxis = sample_axis("--axis", *v);
  }
  if (row.takes(kTakesOutput)) {
    const auto output = given.value("output");
    // This output has no default name, unlike the files that go into --dir.
    if (!output) usage_error("twinmap parents needs -o LIST");
    options.output = *output;
    options.asIs = given.has("as-is");
  }
  // Needs no check of the command: the callback has already refused --dir where it is not taken.
  if (auto v = given.value("dir")) options.dir = *v;
  options.force = given.has("force");
  return options;
}

}  // namespace twinmap
