/*
 * Turns texpole's command line into the Options of a run. One table describes the options for the
 * help and the parser, and it is joined with the script options shared by the programs before it
 * enters the program's description. read_options takes the plain switches first, then finds out
 * whether a named parameter is present, because that decides how the script options are read and
 * whether a set of named answers is built. Unsuitable values end in a UsageError that says what
 * the option takes.
 */
#include "texpole/command_line.h"

#include "dialogue/named_answers.h"
#include "maps/grain_read_options.h"
#include "runtime/named_values.h"

namespace texpole {
namespace {

// Each entry holds the name, the placeholder of the value and the help text; an empty placeholder
// marks a switch that takes no value. The defaults quoted in the texts are plain words, so a
// changed default must be changed here as well.
constexpr runtime::OptionSpec kOptions[] = {
    {"orientations", "", "also write ORIENTATIONS.TXT: every grain and twin variant, Bunge angles"},
    {"orientations-only", "", "write ORIENTATIONS.TXT and the report, not the 26 classic files"},
    {"grains", "FILE",
     "twin the orientations of FILE (list, .ang, .ctf, table), not a drawn texture"},
    {"threads", "N", "compute the grains on N threads (1: one thread; the files are the same)"},
    {"ties", "RULE", "tied driving forces: rank (the rank order decides) or share (they share)"},
    {"seed", "N", "draw the grains from the stream of seed N (0 to 2147483647; default 5489)"},
    {"phase", "NAME|NUMBER",
     "with --grains: the map phase to twin (an m-3m phase), or a table's phase id"},
    {"assume-fcc", "",
     "with --grains: twin the map phase although its header does not show it face-centred"},
    {"min-ci", "X", "with --grains: leave out the .ang points of confidence index below X"},
    {"columns", "A,B,C[,W]",
     "with --grains: a table's phi1, Phi, phi2 [, weight] columns, numbers or names"},
    {"phase-column", "C",
     "with --grains: a table's column of phase ids (0: not indexed), a number or a name"},
    {"radians", "", "with --grains: the angles of the list or table are radians"},
    {"rd", "AXIS", "with --grains: the file's axis (x, y, z, -x, -y, -z) that is RD (default x)"},
    {"nd", "AXIS", "with --grains: the file's axis that is ND (default z); TD = ND x RD"},
    {"loading", "MODE", "answer by name: tension (default), compression or tensor"},
    {"tensor", "A11,...,A33", "the stress tensor's nine numbers, row by row (symmetric)"},
    {"texture", "NAME", "the texture by name, one of those listed above (default random)"},
    {"scatter", "DEG", "the maximum rotation angle of a textured run (default 10)"},
    {"section45", "", "the phi2 = 45 section (default: the full Euler space)"},
    {"family", "HKL", "the pole figure: 100, 110 or 111 (default)"},
    {"count", "N", "the number of grains, 1 or more (default 1000; not with --grains)"},
    {"fractions", "F1,F2,...",
     "the volume fraction of each operating variant (default 0.1,0.1,0.1)"},
};

// The named parameters: given any of them, the program answers its dialogue itself.
constexpr std::string_view kNamedOptions[] = {"loading",   "tensor",  "section45", "family",
                                              "fractions", "texture", "scatter",   "count"};
// Those of a drawn texture, which a list does not ask.
constexpr std::string_view kDrawnOptions[] = {"texture", "scatter", "count"};

// Must stand above kProgramInfo, which is built from it: objects of one source file are
// initialised in the order of their definitions, so further down it would be used before it
// exists.
const std::vector<runtime::OptionSpec> kAllOptions = runtime::with_script_options(kOptions);

// The named answers, checked as the dialogue would check them.
NamedAnswers read_named_answers(const runtime::Arguments& arguments, bool list) {
  // Starts from the defaults, and the lines below replace only what was given.
  NamedAnswers named;
  // A list brings its own grains, so a texture, scatter or count beside it is refused rather than
  // ignored.
  if (list) {
    for (const std::string_view name : kDrawnOptions) {
      if (arguments.has(name)) {
        throw runtime::UsageError{"--" + std::string(name) +
                                  " is not an option of --grains FILE: the file gives the grains"};
      }
    }
  }
  named.loading = dialogue::read_named_loading(arguments).value_or(named.loading);
  named.texture = dialogue::read_named_texture(arguments, dialogue::TextureChoices::Common)
                      .value_or(named.texture);
  // Has to follow the texture, which decides whether a scatter makes sense: --scatter 15 with
  // --texture goss sets 15, while --scatter 15 with the random texture is refused.
  if (const std::optional<double> scatter = runtime::real_value(arguments, "scatter")) {
    if (named.texture == grains::kRandomTexture) {
      throw runtime::UsageError{
          "--scatter is the scatter of a textured run: the random texture "
          "has none (give --texture NAME)"};
    }
    named.scatterAngle = *scatter;
  }
  // 2 is the answer that picks the section at the Euler space question; without the switch the
  // default stays.
  if (arguments.has("section45")) named.eulerOutput = 2;
  if (const std::optional<std::string> family = arguments.value("family")) {
    // Compared as text, so forms such as "+110" or "0110" are refused, and the conversion below
    // meets nothing but three known numbers.
    if (*family != "100" && *family != "110" && *family != "111") {
      throw runtime::UsageError{"--family takes 100, 110 or 111, not '" + *family + "'"};
    }
    named.poleFamily = std::stoi(*family);
  }
  named.grainCount = arguments.integer("count", 1, 2147483647).value_or(named.grainCount);
  if (auto fractions = dialogue::read_named_fractions(arguments)) {
    named.fractions = std::move(*fractions);
  }
  return named;
}

}  // namespace

// The const object is visible to other source files because the header declares it extern. Its
// text repeats the defaults and the texture names by hand and must follow them when they change.
const runtime::ProgramInfo kProgramInfo{
    "texpole",
    "Predicts the texture that deformation twinning gives an fcc polycrystal: pole figures and\n"
    "Euler angles of every grain and of its twelve twin variants, and the polycrystal's strain.\n"
    "The answers of the dialogue are read from standard input, one per line; the files are\n"
    "created new in the current folder (or in --output-dir DIR). Given any of the named\n"
    "parameters (--loading to --fractions), texpole answers its dialogue itself, the parameters\n"
    "not given at their defaults: tension, random, scatter 10, the full Euler space, {111}, 1000\n"
    "grains, three variants of 0.1. --print-answers shows the answer file that makes. The\n"
    "textures of --texture: random, cube, goss, brass, copper, cube-goss-brass-copper, a-fibre,\n"
    "hot-rolling, cold-rolling, tensile-test, r-fibre.\n",
    kAllOptions};

Options read_options(const runtime::Arguments& arguments) {
  Options options;
  options.classicFiles = !arguments.has("orientations-only");
  // --orientations-only implies the orientations, so a run has something to write: without either
  // switch only the classic files are made, with --orientations both, and with both switches the
  // classic files are still left out.
  options.orientations = arguments.has("orientations") || !options.classicFiles;
  options.grainList = arguments.value("grains");
  // Zero can't be typed, since the range starts at 1, so it is free to mean that no number was
  // given.
  options.threads = arguments.integer("threads", 1, 1024).value_or(0);
  if (const std::optional<std::string> ties = arguments.value("ties")) {
    if (*ties == "share") {
      options.ties = twinning::TieRule::Share;
    } else if (*ties != "rank") {
      // "rank" needs no assignment because it is the default already; it is named in the test
      // above only so that other words are refused.
      throw runtime::UsageError{"--ties takes rank or share, not '" + *ties + "'"};
    }
  }
  if (const std::optional<std::int32_t> seed = arguments.integer("seed", 0, 2147483647)) {
    // The range has no negative numbers, so the cast to unsigned keeps the value.
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  bool named = false;
  for (const std::string_view name : kNamedOptions) named = named || arguments.has(name);
  // Read before the named answers because --print-answers is among these options, and it asks for
  // the answers even when none was named.
  options.script = runtime::read_script_options(arguments, named);
  // With --print-answers alone the set holds the defaults; without it or a named parameter the
  // optional stays empty.
  if (named || options.script.printAnswers) {
    options.named = read_named_answers(arguments, options.grainList.has_value());
  }
  options.reading = maps::read_grain_read_options(arguments, options.grainList.has_value());
  return options;
}

}  // namespace texpole
