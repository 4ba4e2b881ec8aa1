/*
 * Turns strainsweep's parsed command line into Options, and holds the option table and help text
 * that the parser is given. read_options first decides whether the run is named, meaning that at
 * least one option of kNamedOptions is present; that flag goes to the script options, which refuse
 * --answers beside it. Just a named run or --print-answers goes on to build NamedAnswers, starting
 * from the defaults and replacing what is given; otherwise that field stays empty. A value or
 * combination that does not fit ends in a UsageError.
 */
#include "strainsweep/command_line.h"

#include <string_view>
#include <vector>

#include "dialogue/named_answers.h"
#include "runtime/named_values.h"

namespace strainsweep {
namespace {

constexpr runtime::OptionSpec kOptions[] = {
    {"threads", "N", "compute the grains on N threads (1: one thread; the file is the same)"},
    {"loading", "MODE", "answer by name: tension (default), compression or tensor"},
    {"tensor", "A11,...,A33", "the stress tensor's nine numbers, row by row (symmetric)"},
    {"texture", "NAME", "the texture by name, one of those listed above (default random)"},
    {"max-angle", "DEG", "the largest scatter angle of a textured sweep, 0 or more (default 45)"},
    {"interval", "DEG", "the step between the sweep's rows, above 0 (default 1)"},
    {"count", "N", "the number of grains of each row, 1 or more (default 500)"},
    {"fractions", "F1,F2,...", "the volume fraction of each operating variant"},
    {"variants", "N", "equal fractions: the operating variants, 1 to 12 (default 3)"},
    {"equal-total", "T", "equal fractions: the total they share, 0 to 1 (default 0.3)"},
};

// The options whose presence makes a run named. --threads is left out because it changes no
// answer. A new answer option must be added here as well as to kOptions, or giving it alone would
// leave the run unnamed.
constexpr std::string_view kNamedOptions[] = {"loading",   "tensor",   "texture",
                                              "max-angle", "interval", "count",
                                              "fractions", "variants", "equal-total"};

// Must stay above kProgramInfo, which is built from it: objects in one file are initialized in
// order of definition. The script rows it copies are constexpr, so they are ready by then.
const std::vector<runtime::OptionSpec> kAllOptions = runtime::with_script_options(kOptions);

NamedAnswers read_named_answers(const runtime::Arguments& arguments) {
  NamedAnswers named;
  named.loading = dialogue::read_named_loading(arguments).value_or(named.loading);
  named.texture =
      dialogue::read_named_texture(arguments, dialogue::TextureChoices::WithEOrientation)
          .value_or(named.texture);
  const std::optional<double> maximum = runtime::real_value(arguments, "max-angle");
  const std::optional<double> interval = runtime::real_value(arguments, "interval");
  // Holds for an explicit "--texture random" as well as for the default; when both options are
  // given, the message names --max-angle.
  if ((maximum || interval) && named.texture == grains::kRandomTexture) {
    throw runtime::UsageError{std::string(maximum ? "--max-angle" : "--interval") +
                              " is of a textured sweep: the random texture has one row at angle 0 "
                              "(give --texture NAME)"};
  }
  if (maximum && *maximum < 0.0) {
    throw runtime::UsageError{"--max-angle wants an angle of 0 or more, not '" +
                              *arguments.value("max-angle") + "'"};
  }
  // Zero is refused here though --max-angle takes it: a step of 0 would not move the sweep from
  // one row to the next.
  if (interval && *interval <= 0.0) {
    throw runtime::UsageError{"--interval wants an angle above 0, not '" +
                              *arguments.value("interval") + "'"};
  }
  named.maxRotationAngle = maximum.value_or(named.maxRotationAngle);
  named.angleInterval = interval.value_or(named.angleInterval);
  named.grainCount = arguments.integer("count", 1, 2147483647).value_or(named.grainCount);
  if (auto fractions = dialogue::read_named_fractions(arguments)) {
    if (arguments.has("variants") || arguments.has("equal-total")) {
      throw runtime::UsageError{
          "--fractions gives each variant its own fraction: it is not given "
          "with --variants or --equal-total"};
    }
    // A list that is not empty is what answer_file goes by: three fractions give the lines "3" and
    // "N" and then the fractions, and variantCount and equalTotal go unused.
    named.fractions = std::move(*fractions);
  }
  named.variantCount = arguments.integer("variants", 1, 12).value_or(named.variantCount);
  if (const std::optional<double> total = runtime::real_value(arguments, "equal-total")) {
    if (*total < 0.0 || *total > 1.0) {
      throw runtime::UsageError{"--equal-total wants a fraction from 0 to 1, not '" +
                                *arguments.value("equal-total") + "'"};
    }
    named.equalTotal = *total;
  }
  return named;
}

}  // namespace

const runtime::ProgramInfo kProgramInfo{
    "strainsweep",
    "Tabulates the true twinning strains of a textured fcc polycrystal against the scatter angle\n"
    "of its grains. The answers of the dialogue are read from standard input, one per line; the\n"
    "strain file is created new in the current folder (or in --output-dir DIR). Given any of the\n"
    "named parameters (--loading to --equal-total), strainsweep answers its dialogue itself, the\n"
    "parameters not given at their defaults: tension, random, a sweep 0 to 45 by 1, 500 grains,\n"
    "three equal variants of total 0.3. --print-answers shows the answer file that makes. The\n"
    "textures of --texture: random, cube, goss, brass, copper, cube-goss-brass-copper, a-fibre,\n"
    "hot-rolling, cold-rolling, tensile-test, r-fibre, e-orientation.\n",
    kAllOptions};

Options read_options(const runtime::Arguments& arguments) {
  Options options;
  // 0 marks the option as absent; it cannot come from the user, since the accepted range starts at
  // 1.
  options.threads = arguments.integer("threads", 1, 1024).value_or(0);
  bool named = false;
  for (const std::string_view name : kNamedOptions) named = named || arguments.has(name);
  options.script = runtime::read_script_options(arguments, named);
  // --print-answers alone is enough, and then shows the defaults; --threads 4 alone leaves named
  // unset.
  if (named || options.script.printAnswers) options.named = read_named_answers(arguments);
  return options;
}

}  // namespace strainsweep
