// strainsweep's road: dialogue, sweep, the strain file closed.
#include "strainsweep/program.h"

#include "runtime/channel.h"
#include "runtime/chunk_pipeline.h"
#include "strainsweep/dialogue.h"
#include "strainsweep/sweep.h"

namespace strainsweep {

void run(runtime::Console& console, const Options& options) {
  RunSettings settings;
  // Closed by its destructor when a fatal error unwinds; closed here, reporting a failed
  // write, when the program ends normally (the quit answer leaves it open and empty).
  runtime::Channel strainFile;
  if (run_dialogue(console, settings, strainFile)) {
    SweepOptions sweep;
    sweep.threads = options.threads != 0 ? options.threads
                                         : runtime::default_threads(runtime::kDefaultThreadCap);
    run_sweep(settings, strainFile, sweep);
  }
  if (strainFile.is_open()) strainFile.close();
}

}  // namespace strainsweep
