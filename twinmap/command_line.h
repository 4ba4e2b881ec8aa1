// The command line of twinmap: a command (grains, twins, parents), the map, and named options.
// Parsing only; nothing here touches the file system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mapgrains/grain_reconstruction.h"
#include "mapgrains/twin_families.h"
#include "maps/grain_list.h"
#include "runtime/command_line.h"

namespace twinmap {

struct CommandRow;

struct Options {
  bool help = false;
  bool version = false;
  const CommandRow* command = nullptr;
  std::string map;
  maps::GrainReadOptions reading;  // --phase, --min-ci, --columns, --xy, --radians, --rd, --nd
  mapgrains::GrainOptions grains;  // --threshold, --min-points, --brandon, --threads
  mapgrains::Loading loading;      // --loading, --axis, --tensor (twins)
  bool loadingGiven = false;
  int keyAxis = 3;        // grains: the sample axis of the colour key (--axis), ND
  std::string output;     // parents: -o LIST
  bool asIs = false;      // parents: --as-is
  std::string dir = ".";  // --dir: where the files go
  bool force = false;     // replace existing outputs
};

const runtime::ProgramInfo& program_info();

// args are the words after the program name. Throws runtime::UsageError naming the option.
Options parse_command_line(const std::vector<std::string>& args);

}  // namespace twinmap
