// The whole of axisprobe: its two questions, then the survey of random loading directions.
#pragma once

#include "axisprobe/command_line.h"
#include "runtime/console.h"

namespace axisprobe {

// Every call draws from a fresh stream, as a program start does.
void run(runtime::Console& console, const Options& options = {});

}  // namespace axisprobe
