// texpole's road: dialogue, files, grains, report.
#include "texpole/program.h"

#include "kernel/uniform_draw.h"
#include "runtime/chunk_pipeline.h"
#include "texpole/dialogue.h"
#include "texpole/grain_loop.h"

namespace texpole {

void run(runtime::Console& console, const Options& options) {
  kernel::restart_uniform_draws();
  RunSettings settings;
  if (!run_dialogue(console, settings)) return;
  LoopOptions loop;
  loop.threads =
      options.threads != 0 ? options.threads : runtime::default_threads(kDefaultThreadCap);
  loop.orientations = options.orientations;
  run_grain_loop(settings, console, loop);
}

}  // namespace texpole
