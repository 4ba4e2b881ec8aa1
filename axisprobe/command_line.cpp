/*
 * Turns the command line into the run's options, and named answers into the text that answers the
 * dialogue. read_options fills NamedAnswers, and answer_file lays them out one per line.
 */
#include "axisprobe/command_line.h"

#include <array>
#include <string_view>
#include <vector>

#include "runtime/answer_file.h"
#include "runtime/named_values.h"

namespace axisprobe {
namespace {

constexpr runtime::OptionSpec kOptions[] = {
    {"count", "N", "answer by name: the number of loading directions, 1 or more (default 1000)"},
    {"loading", "MODE", "tension (default) or compression"},
};

// Must stay above kProgramInfo, which is built from it: dynamic initialisation within a file
// follows definition order.
const std::vector<runtime::OptionSpec> kAllOptions = runtime::with_script_options(kOptions);

}  // namespace

const runtime::ProgramInfo kProgramInfo{
    "axisprobe",
    "Maps the twinning strain surface of one fcc crystal: the true strain of the most favoured\n"
    "twin system for random loading directions. The answers are read from standard input; the\n"
    "point cloud is created new in the current folder (or in --output-dir DIR) as\n"
    "ALL-DIRECTION.TXT. Given --count or --loading, axisprobe answers its questions itself, the\n"
    "other at its default: 1000 directions, tension.\n",
    kAllOptions};

Options read_options(const runtime::Arguments& arguments) {
  Options options;
  const bool named = arguments.has("count") || arguments.has("loading");
  options.script = runtime::read_script_options(arguments, named);
  // With --print-answers alone the code goes on, so the defaults 1000 and 1 become the named
  // answers.
  if (!named && !options.script.printAnswers) return options;
  NamedAnswers answers;
  answers.directionCount =
      arguments.integer("count", 1, 2147483647).value_or(answers.directionCount);
  static constexpr std::array<std::string_view, 2> kLoadings = {"tension", "compression"};
  // Index 1 of kLoadings is compression; any other result leaves sense at 1.
  if (runtime::word_value(arguments, "loading", kLoadings) == 1) answers.sense = -1;
  options.named = answers;
  return options;
}

std::string answer_file(const NamedAnswers& named) {
  // The order must match ask_settings, count before sense: --loading compression alone gives 1000,
  // then -1.
  return runtime::answer_file_text({
      {std::to_string(named.directionCount), "number of random loading directions"},
      {std::to_string(named.sense), named.sense == 1 ? "tension" : "compression"},
  });
}

}  // namespace axisprobe
