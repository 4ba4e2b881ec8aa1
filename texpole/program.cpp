// texpole's road: dialogue, files, grains, report.
#include "texpole/program.h"

#include <optional>

#include "runtime/chunk_pipeline.h"
#include "texpole/dialogue.h"
#include "texpole/grain_list.h"
#include "texpole/grain_loop.h"

namespace texpole {

void run(runtime::Console& console, const Options& options) {
  // --grains: the list is read and checked whole before the first prompt, so that a bad one
  // ends the program at once (runtime::InputFileError) and no file is created.
  std::optional<GrainList> list;
  if (options.grainList) list = read_grain_list(*options.grainList);
  RunSettings settings;
  if (!run_dialogue(console, settings, list ? GrainSource::List : GrainSource::Texture)) return;
  LoopOptions loop;
  loop.threads =
      options.threads != 0 ? options.threads : runtime::default_threads(kDefaultThreadCap);
  loop.orientations = options.orientations;
  loop.grainList = list ? &*list : nullptr;
  run_grain_loop(settings, console, loop);
}

}  // namespace texpole
