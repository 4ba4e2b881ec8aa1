// The command line of twinplot: a subcommand naming the picture, its input, the options of its
// row. Parsing only; nothing here touches the file system.
#pragma once

#include <string>
#include <vector>

#include "runtime/command_line.h"
#include "twinplot/picture_option.h"

namespace twinplot {

struct PictureRow;

// Historical name: Options, which held every picture's options in one struct.
struct Command {
  bool help = false;                    // --help or -h: print the help, draw nothing
  bool version = false;                 // --version
  const PictureRow* picture = nullptr;  // the row of the picture named (with help: its help)
  Given given;                          // the input, the output and the row's options
};

// The name, the commands and the options, for --help and --version.
const runtime::ProgramInfo& program_info();

// `twinplot COMMAND --help`: the command's usage, what it draws, its options and their defaults.
std::string picture_help(const PictureRow& row);

// args are the words after the program name. Throws runtime::UsageError for a command line
// that is not understood; its message says what is wrong.
Command parse_command_line(const std::vector<std::string>& args);

}  // namespace twinplot
