// The options of a program's --grains FILE (--phase, --assume-fcc, --min-ci, --columns,
// --phase-column, --radians, --rd, --nd) read from its command line into GrainReadOptions, the same
// checks and messages for every program that reads texture files. Each program lists them in its
// own help.
#pragma once

#include <array>
#include <string_view>

#include "maps/grain_list.h"
#include "runtime/command_line.h"

namespace maps {

inline constexpr std::array<std::string_view, 8> kGrainReadOptionNames = {
    "phase", "assume-fcc", "min-ci", "columns", "phase-column", "radians", "rd", "nd"};

// With grainsGiven, the options read (the threads left at 1); without it, a UsageError for the
// first of them that is given ("--phase is an option of --grains FILE"). A value that cannot be
// read is a UsageError naming the option.
GrainReadOptions read_grain_read_options(const runtime::Arguments& arguments, bool grainsGiven);

}  // namespace maps
