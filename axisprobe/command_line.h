// axisprobe has no options of its own: --help and --version only.
#pragma once

#include "runtime/command_line.h"

namespace axisprobe {

extern const runtime::ProgramInfo kProgramInfo;

}  // namespace axisprobe
