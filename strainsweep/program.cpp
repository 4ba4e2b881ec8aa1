// strainsweep's road: dialogue, sweep, the strain file closed.
#include "strainsweep/program.h"

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/channel.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/fatal_error.h"
#include "runtime/result_files.h"
#include "runtime/script_options.h"
#include "strainsweep/dialogue.h"
#include "strainsweep/strain_file.h"
#include "strainsweep/sweep.h"

namespace strainsweep {

namespace {

// The names the run may create: the strain file of its texture when it is known, else every one.
std::vector<std::string> output_names(const std::optional<NamedAnswers>& named) {
  std::vector<std::string> names;
  for (std::int32_t choice = 0;
       choice < static_cast<std::int32_t>(runtime::kStrainFileNames.size()); ++choice) {
    if (!named || named->texture == choice) names.emplace_back(strain_file_name(choice));
  }
  return names;
}

}  // namespace

void run(runtime::Console& console, const Options& options) {
  std::optional<std::string> namedAnswers;
  if (options.named) namedAnswers = answer_file(*options.named);
  if (runtime::print_answers(console, options.script, namedAnswers)) return;
  runtime::check_output_folder(console, output_names(options.named), options.named.has_value(),
                               options.script);
  runtime::begin_answers(console, options.script, namedAnswers);
  RunSettings settings;
  // Closed by its destructor when a fatal error unwinds; closed here, reporting a failed
  // write, when the program ends normally (the quit answer leaves it open and empty).
  runtime::Channel strainFile;
  bool confirmed = false;
  try {
    confirmed = run_dialogue(console, settings, strainFile);
  } catch (const runtime::FatalError& error) {
    // --strict: the strain file the dialogue created is removed again.
    if (error.message() == runtime::kRefusedAnswer && strainFile.is_open()) {
      const std::string name = strainFile.name();
      strainFile.close_quietly();
      ::unlink(name.c_str());
    }
    throw;
  }
  if (confirmed) {
    SweepOptions sweep;
    sweep.threads = options.threads != 0 ? options.threads
                                         : runtime::default_threads(runtime::kDefaultThreadCap);
    run_sweep(settings, strainFile, sweep);
  }
  if (strainFile.is_open()) strainFile.close();
}

}  // namespace strainsweep
