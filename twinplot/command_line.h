// The command line of twinplot: a subcommand naming the picture, its input, output options.
// Parsing only; nothing here touches the file system.
#pragma once

#include <string>
#include <vector>

#include "runtime/command_line.h"

namespace twinplot {

struct PictureRow;

// Which orientations of ORIENTATIONS.TXT count (density, section45, odf, ipf; before only for
// odf and ipf).
enum class PartChoice { weighted, matrix, twins, variant, before };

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
  bool unweighted = false;       // density, section45: every orientation counts once
  double halfwidth = 0.0;        // density: kernel half-width in degrees; 0 the default
  bool stereographic = false;    // density: instead of equal-area
  std::string data;              // density, odf, components, ipf: the numbers as text as well
  std::vector<double> sections;  // odf: phi2 of the sections; empty: 0, 45 and 65
  bool sampleSymmetry = true;    // odf: orthorhombic (the rolled sheet), false: none
  double radius = 0.0;           // components: degrees; 0 the default
  int axis = 0;                  // ipf: 0 RD, 1 TD, 2 ND
  int threads = 0;               // --threads N: 1..1024; 0 the default (texture::picture_threads)
};

// The name, the commands and the options, for --help and --version.
const runtime::ProgramInfo& program_info();

// args are the words after the program name. Throws runtime::UsageError for a command line
// that is not understood; its message says what is wrong.
Options parse_command_line(const std::vector<std::string>& args);

}  // namespace twinplot
