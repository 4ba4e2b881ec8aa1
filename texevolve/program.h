// texevolve's road: the texture, the steps, the files, the report.
#pragma once

#include "runtime/console.h"
#include "texevolve/command_line.h"

namespace texevolve {

// The threads when --threads is not given: the usable cores, at most this many.
inline constexpr int kDefaultThreadCap = 8;

void run(runtime::Console& console, const Options& options);

}  // namespace texevolve
