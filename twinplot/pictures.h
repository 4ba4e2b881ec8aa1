// The pictures twinplot draws, one row each: the word that names it, its input and output by
// default, the options it takes (declared in the row, with their defaults), its lines in --help
// and the routine that reads and draws it. A new picture is a new row.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "twinplot/drawn.h"
#include "twinplot/picture_option.h"

namespace twinplot {

struct PictureRow {
  std::string_view word;           // "poles"
  std::string_view defaultInput;   // empty: the input must be given
  std::string_view missingInput;   // what the picture needs when no input is given
  std::string_view defaultOutput;  // "poles.svg"
  // Beyond --output, --force and --threads, which every picture takes. The words that pick a
  // part stand in the order the message "give one of ..." names them.
  std::vector<PictureOption> options;
  std::string_view usage;  // the command's form in --help, lines after the first indented
  std::string_view about;  // what it draws, lines for --help
  Drawn (*draw)(
      const Given& given);  // reads the input and draws; runtime::PlotError when it cannot
  int inputs = 1;           // 2: the picture compares two inputs (Given::secondInput)

  // The row's option of that name, or nullptr.
  const PictureOption* option(std::string_view name) const;
};

// Every picture in the order --help lists them.
std::span<const PictureRow> picture_rows();

// The row of a word, or nullptr.
const PictureRow* find_picture(std::string_view word);

// The words of the pictures that take the option, as a list: "poles, section and density".
std::string pictures_taking(std::string_view optionName);

}  // namespace twinplot
