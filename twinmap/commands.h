// The commands of twinmap, one row each: the word, the options it takes, its lines in --help and
// the routine that runs it. A new command is a new row.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "twinmap/command_line.h"

namespace twinmap {

enum CommandOptions : unsigned {
  kTakesLoading = 1,  // --loading, --tensor; --axis is the loading axis
  kTakesKeyAxis = 2,  // --axis is the colour key's axis
  kTakesOutput = 4,   // -o LIST, --as-is
  kTakesDir = 8,      // --dir
};

struct CommandRow {
  std::string_view word;
  unsigned options;
  std::string_view usage;
  std::string_view about;
  void (*run)(const Options& options, std::ostream& out, std::ostream& err);

  bool takes(CommandOptions option) const { return (options & option) != 0; }
};

std::span<const CommandRow> command_rows();
const CommandRow* find_command(std::string_view word);

// The whole program on words after its name: the status, 0 or 2 (a usage error, a file that
// cannot be read or written).
int run_twinmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace twinmap
