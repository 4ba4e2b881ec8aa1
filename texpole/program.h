// The whole of texpole: the banner and dialogue, then, after the final "Y", the grain loop.
#pragma once

#include "runtime/console.h"
#include "texpole/command_line.h"

namespace texpole {

// Every call draws from a fresh stream, as a program start does. With options.grainList the list is
// read first: a list that cannot be used throws runtime::InputFileError before the first prompt.
void run(runtime::Console& console, const Options& options = {});

}  // namespace texpole
