// axisprobe's road: the dialogue, then the survey.
#include "axisprobe/program.h"

#include <optional>
#include <string>

#include "axisprobe/survey.h"
#include "runtime/result_files.h"

namespace axisprobe {

void run(runtime::Console& console, const Options& options) {
  std::optional<std::string> namedAnswers;
  if (options.named) namedAnswers = answer_file(*options.named);
  // When this returns true the run ends here, before the output folder is checked or a question is
  // asked.
  if (runtime::print_answers(console, options.script, namedAnswers)) return;
  const std::string names[] = {std::string(runtime::kDirectionFileName)};
  runtime::check_output_folder(console, names, options.named.has_value(), options.script);
  // Must come before ask_settings, whose two reads take the count and then the sense from the
  // console.
  runtime::begin_answers(console, options.script, namedAnswers);
  RunSettings settings;
  ask_settings(console, settings);
  run_survey(settings, console);
}

}  // namespace axisprobe
