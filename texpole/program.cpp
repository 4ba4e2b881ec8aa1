// texpole's road: dialogue, files, grains, report.
#include "texpole/program.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "maps/grain_list.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/message_text.h"
#include "runtime/result_files.h"
#include "runtime/script_options.h"
#include "texpole/command_line.h"
#include "texpole/dialogue.h"
#include "texpole/grain_loop.h"
#include "texpole/listed_orientation.h"
#include "texpole/run_record.h"

namespace texpole {
namespace {

// One line on standard error, "texpole: " first, as the run's notes go.
void say_on_standard_error(const std::string& note) {
  const std::string line =
      runtime::escaped_message(std::string(kProgramInfo.name) + ": " + note + "\n");
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// The names the run may create: those of its pole family when it is known (not 0), else of every
// family, and ORIENTATIONS.TXT with --orientations.
std::vector<std::string> output_names(const Options& options, std::int32_t family) {
  std::vector<std::string> names;
  if (options.classicFiles) {
    for (const int f : runtime::kPoleFamilies) {
      if (family != 0 && family != f) continue;
      for (int rank = 0; rank <= runtime::kTwinVariantCount; ++rank) {
        names.push_back(runtime::pole_file_name(f, rank));
      }
    }
    for (int rank = 0; rank <= runtime::kTwinVariantCount; ++rank) {
      names.push_back(runtime::euler_file_name(rank));
    }
  }
  if (options.orientations) names.emplace_back(runtime::kOrientationFileName);
  return names;
}

}  // namespace

void run(runtime::Console& console, const Options& options) {
  const GrainSource source = options.grainList ? GrainSource::List : GrainSource::Texture;
  std::optional<std::string> namedAnswers;
  if (options.named) namedAnswers = answer_file(*options.named, source);
  if (runtime::print_answers(console, options.script, namedAnswers)) return;
  // The folder first, so that a taken name ends a run by name before a long list is read.
  const std::int32_t family = options.named ? options.named->poleFamily : 0;
  runtime::check_output_folder(console, output_names(options, family), options.named.has_value(),
                               options.script);
  // --grains: the list is read and checked whole before the first prompt, so that a bad one
  // ends the program at once (runtime::InputFileError) and no file is created.
  const std::int32_t threads =
      options.threads != 0 ? options.threads : runtime::default_threads(runtime::kDefaultThreadCap);
  std::optional<maps::GrainList> list;
  bool map = false;
  if (options.grainList) {
    maps::GrainReadOptions reading = options.reading;
    reading.threads = threads;
    maps::GrainReading read = maps::read_grains_file(*options.grainList, reading);
    for (const std::string& note : read.notes) say_on_standard_error(note);
    list = std::move(read.list);
    map = read.map;
  }
  // The input files are read: the run's files go to --output-dir from here on.
  runtime::begin_answers(console, options.script, namedAnswers);
  RunSettings settings;
  if (!run_dialogue(console, settings, source)) return;
  // A list's stress tensor is typed in the list's frame, RD, TD, ND; a drawn run's in the
  // classic frame of the pole figures, RD, -TD, ND, which the grain loop takes.
  if (list && settings.loadingCode == twinning::kStressTensor) {
    settings.stressTensor = second_axis_turned(settings.stressTensor);
  }
  LoopOptions loop;
  loop.threads = threads;
  loop.orientations = options.orientations;
  loop.classicFiles = options.classicFiles;
  loop.grainList = list ? &*list : nullptr;
  loop.ties = options.ties;
  loop.seed = options.seed;
  if (options.orientations) {
    RunOrigin origin;
    origin.listPath = list ? &*options.grainList : nullptr;
    origin.reading = &options.reading;
    origin.map = map;
    origin.ties = options.ties;
    origin.seed = options.seed;
    origin.grains = list ? static_cast<std::int64_t>(list->grains.size()) : settings.grainCount;
    loop.runLines = describe_run(settings, origin).lines();
  }
  const LoopSummary summary = run_grain_loop(settings, console, loop);
  if (summary.tiedGrains != 0) {
    say_on_standard_error(std::to_string(summary.tiedGrains) + " of " +
                          std::to_string(list->grains.size()) +
                          " grains have tied driving forces whose ranks hold different "
                          "fractions; the rank order chose among them (--ties share shares them)");
  }
}

}  // namespace texpole
