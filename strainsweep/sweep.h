// The sweep of strainsweep after the final "Y": one row of true strains per step angle,
// written to the strain file opened by the dialogue.
#pragma once

#include "runtime/channel.h"
#include "strainsweep/run_settings.h"

namespace strainsweep {

void run_sweep(const RunSettings& settings, runtime::Channel& strainFile);

}  // namespace strainsweep
