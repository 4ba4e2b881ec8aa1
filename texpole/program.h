// The whole of texpole: the banner and dialogue, then, after the final "Y", the grain loop.
#pragma once

#include "runtime/console.h"
#include "texpole/command_line.h"

namespace texpole {

// Starts the random draws afresh, as a program start does.
void run(runtime::Console& console, const Options& options = {});

}  // namespace texpole
