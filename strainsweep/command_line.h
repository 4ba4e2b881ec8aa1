// strainsweep's options. Without any, strainsweep is the classic dialogue and its strain file.
#pragma once

#include <cstdint>

#include "runtime/command_line.h"

namespace strainsweep {

struct Options {
  std::int32_t threads = 0;  // --threads N; 0: the default for this machine
};

extern const runtime::ProgramInfo kProgramInfo;

// Throws runtime::UsageError for a value out of range.
Options read_options(const runtime::Arguments& arguments);

}  // namespace strainsweep
