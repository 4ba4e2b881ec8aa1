/*
 * Supplies the name and help text that main hands to the shared program runner; the trailing empty
 * braces add nothing further.
 */
#include "axisprobe/command_line.h"

namespace axisprobe {

const runtime::ProgramInfo kProgramInfo{
    "axisprobe",
    "Maps the twinning strain surface of one fcc crystal: the true strain of the most favoured\n"
    "twin system for random loading directions. The answers are read from standard input; the\n"
    "point cloud is created new in the current folder as ALL-DIRECTION.TXT.\n",
    {}};

}  // namespace axisprobe
