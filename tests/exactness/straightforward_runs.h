// texpole's grain loop and strainsweep's sweep written out with the straightforward routines:
// what the programs must write, file by file and byte by byte, for the same run settings.
#pragma once

#include <map>
#include <string>

#include "strainsweep/run_settings.h"
#include "texpole/run_settings.h"

namespace straightforward {

// The 26 files by name, and the polycrystal report.
void texpole_run(const texpole::RunSettings& settings, std::map<std::string, std::string>& files,
                 std::string& report);

// The strain file's rows.
void strainsweep_run(const strainsweep::RunSettings& settings, std::string& rows);

}  // namespace straightforward
