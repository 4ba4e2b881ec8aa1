// The run of texpole after the final "Y": the output files, the loop over grains and the
// polycrystal report.
#pragma once

#include "runtime/console.h"
#include "texpole/grain_list.h"
#include "texpole/run_settings.h"

namespace texpole {

// With a list (`--grains`) its grains are settings.grainCount = list->grains.size() in order,
// each unrotated like a first grain and with no draw, and the report is weighted by their
// weights; without one the grains come from the texture of settings.
void run_grain_loop(const RunSettings& settings, runtime::Console& console,
                    const GrainList* list = nullptr);

}  // namespace texpole
