// texpole's road: dialogue, files, grains, report.
#include "texpole/program.h"

#include <cstdio>
#include <optional>

#include "runtime/chunk_pipeline.h"
#include "texpole/dialogue.h"
#include "texpole/grain_list.h"
#include "texpole/grain_loop.h"
#include "texpole/run_record.h"

namespace texpole {

void run(runtime::Console& console, const Options& options) {
  // --grains: the list is read and checked whole before the first prompt, so that a bad one
  // ends the program at once (runtime::InputFileError) and no file is created.
  std::optional<GrainList> list;
  if (options.grainList) list = read_grain_list(*options.grainList);
  RunSettings settings;
  if (!run_dialogue(console, settings, list ? GrainSource::List : GrainSource::Texture)) return;
  // A list's stress tensor is typed in the list's frame, RD, TD, ND; a drawn run's in the
  // classic frame of the pole figures, RD, -TD, ND, which the grain loop takes.
  if (list && settings.loadingCode == twinning::kStressTensor) {
    settings.stressTensor = second_axis_turned(settings.stressTensor);
  }
  LoopOptions loop;
  loop.threads =
      options.threads != 0 ? options.threads : runtime::default_threads(kDefaultThreadCap);
  loop.orientations = options.orientations;
  loop.grainList = list ? &*list : nullptr;
  loop.ties = options.ties;
  loop.seed = options.seed;
  if (options.orientations) {
    RunOrigin origin;
    origin.listPath = list ? &*options.grainList : nullptr;
    origin.ties = options.ties;
    origin.seed = options.seed;
    loop.runLines = describe_run(settings, origin).lines();
  }
  const LoopSummary summary = run_grain_loop(settings, console, loop);
  if (summary.tiedGrains != 0) {
    std::fprintf(stderr,
                 "texpole: %lld of %zu grains have tied driving forces whose ranks hold different "
                 "fractions; the rank order chose among them (--ties share shares them)\n",
                 static_cast<long long>(summary.tiedGrains), list->grains.size());
  }
}

}  // namespace texpole
