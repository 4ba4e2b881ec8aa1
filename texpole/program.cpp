// texpole's road: dialogue, files, grains, report.
#include "texpole/program.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "runtime/chunk_pipeline.h"
#include "texpole/command_line.h"
#include "texpole/dialogue.h"
#include "texpole/grain_list.h"
#include "texpole/grain_loop.h"

namespace texpole {
namespace {

// One line on standard error, "texpole: " first, as the run's notes go.
void say_on_standard_error(const std::string& note) {
  const std::string line = std::string(kProgramInfo.name) + ": " + note + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void run(runtime::Console& console, const Options& options) {
  // --grains: the list is read and checked whole before the first prompt, so that a bad one
  // ends the program at once (runtime::InputFileError) and no file is created.
  const std::int32_t threads =
      options.threads != 0 ? options.threads : runtime::default_threads(kDefaultThreadCap);
  std::optional<GrainList> list;
  if (options.grainList) {
    GrainReadOptions reading = options.reading;
    reading.threads = threads;
    GrainReading read = read_grains_file(*options.grainList, reading);
    for (const std::string& note : read.notes) say_on_standard_error(note);
    list = std::move(read.list);
  }
  RunSettings settings;
  if (!run_dialogue(console, settings, list ? GrainSource::List : GrainSource::Texture)) return;
  LoopOptions loop;
  loop.threads = threads;
  loop.orientations = options.orientations;
  loop.classicFiles = options.classicFiles;
  loop.grainList = list ? &*list : nullptr;
  run_grain_loop(settings, console, loop);
}

}  // namespace texpole
