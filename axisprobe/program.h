// The whole of axisprobe: its two questions, then the survey of random loading directions.
#pragma once

#include "runtime/console.h"

namespace axisprobe {

// Every call draws from a fresh stream, as a program start does.
void run(runtime::Console& console);

}  // namespace axisprobe
