// The run of texpole after the final "Y": the output files, the loop over grains and the
// polycrystal report.
#pragma once

#include "runtime/console.h"
#include "texpole/command_line.h"
#include "texpole/run_settings.h"

namespace texpole {

// options.orientations: ORIENTATIONS.TXT too, created after the 26 files.
void run_grain_loop(const RunSettings& settings, runtime::Console& console,
                    const Options& options = {});

}  // namespace texpole
