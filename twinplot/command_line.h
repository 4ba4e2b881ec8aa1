// The command line of twinplot: a subcommand naming the picture, its input, output options.
// Parsing only; nothing here touches the file system.
#pragma once

#include <string>
#include <vector>

#include "runtime/command_line.h"

namespace twinplot {

struct PictureRow;

// Which orientations of ORIENTATIONS.TXT count (density, section45).
enum class PartChoice { weighted, matrix, twins, variant };

struct Options {
  bool help = false;                    // --help or -h: print the help, draw nothing
  bool version = false;                 // --version
  const PictureRow* picture = nullptr;  // the row of the picture named
  std::string input;   // DIR (poles, section, density, section45) or FILE (sweep, surface)
  std::string output;  // the picture to create; its extension gives the format
  bool force = false;  // replace an existing output file
  int variant = 0;     // 1..12: the matrix and this twin variant only (density: that variant)
  int family = 0;      // 100, 110 or 111; 0: the one family whose files are in DIR
  PartChoice part = PartChoice::weighted;
  double halfwidth = 0.0;      // density: kernel half-width in degrees; 0 the default
  bool stereographic = false;  // density: instead of equal-area
  std::string data;            // density: the grid as text to this file as well
};

// The name, the commands and the options, for --help and --version.
const runtime::ProgramInfo& program_info();

// args are the words after the program name. Throws runtime::UsageError for a command line
// that is not understood; its message says what is wrong.
Options parse_command_line(const std::vector<std::string>& args);

}  // namespace twinplot
