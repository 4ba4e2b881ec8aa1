// The whole of strainsweep: the banner and dialogue (which creates the strain file), then,
// after the final "Y", the sweep.
#pragma once

#include "runtime/console.h"
#include "strainsweep/command_line.h"

namespace strainsweep {

// Every call draws from a fresh stream, as a program start does.
void run(runtime::Console& console, const Options& options = {});

}  // namespace strainsweep
