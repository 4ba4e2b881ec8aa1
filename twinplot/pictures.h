// The pictures twinplot draws, one row each: the word that names it, its input and output by
// default, the options it takes, its lines in --help and the routine that reads and draws it.
// A new picture is a new row.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/picture.h"
#include "twinplot/command_line.h"

namespace twinplot {

// The options beyond --output and --force that a picture takes.
enum PictureOptions : unsigned {
  kTakesVariant = 1,        // --variant N
  kTakesFamily = 2,         // --family F
  kTakesPart = 4,           // --matrix, --twins; --variant chooses that variant's orientations
  kTakesKernel = 8,         // --halfwidth
  kTakesProjection = 16,    // --projection
  kTakesData = 32,          // --data
  kTakesBefore = 64,        // --before, a part beside --matrix, --twins and --variant
  kWideKernel = 128,        // --halfwidth up to 30 degrees, not 20
  kTakesSections = 256,     // --sections, --sample-symmetry
  kTakesRadius = 512,       // --radius
  kTakesAxis = 1024,        // --axis
  kTakesUnweighted = 2048,  // --unweighted: the part's orientations counted, not weighted
};

struct Drawn {
  canvas::Picture picture;
  std::string data;                // the --data text, if asked for
  std::vector<std::string> notes;  // for standard error as well: what the picture warns of
  std::string console;             // standard output before the files written (odf, components)
  std::size_t grains = 0;          // the grains of ORIENTATIONS.TXT read (odf, components, ipf)
};

struct PictureRow {
  std::string_view word;           // "poles"
  std::string_view defaultInput;   // empty: the input must be given
  std::string_view missingInput;   // what the picture needs when no input is given
  std::string_view defaultOutput;  // "poles.svg"
  unsigned options;                // PictureOptions
  std::string_view usage;          // the command's form in --help, lines after the first indented
  std::string_view about;          // what it draws, lines for --help
  Drawn (*draw)(
      const Options& options);  // reads the input and draws; runtime::PlotError when it cannot

  bool takes(PictureOptions option) const { return (options & option) != 0; }
};

// Every picture in the order --help lists them.
std::span<const PictureRow> picture_rows();

// The row of a word, or nullptr.
const PictureRow* find_picture(std::string_view word);

// The words of the pictures that take option, as a list: "poles, section and density".
std::string pictures_taking(PictureOptions option);

}  // namespace twinplot
