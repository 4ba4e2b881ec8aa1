// texpole's road: dialogue, files, grains, report.
#include "texpole/program.h"

#include "kernel/uniform_draw.h"
#include "texpole/dialogue.h"
#include "texpole/grain_loop.h"

namespace texpole {

void run(runtime::Console& console, const Options& options) {
  kernel::restart_uniform_draws();
  RunSettings settings;
  if (!run_dialogue(console, settings)) return;
  run_grain_loop(settings, console, options);
}

}  // namespace texpole
