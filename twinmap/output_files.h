// The files of a command, written all or none: each under a temporary name in its folder,
// renamed once every one is complete, so that a failure leaves the old files as they were.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace twinmap {

struct OutputFile {
  std::filesystem::path name;
  std::string bytes;
};

// Throws runtime::InputFileError naming an output that exists (without replace) or is a folder,
// before anything is written.
void check_output_names(const std::vector<std::filesystem::path>& names, bool replace);

// Writes every file; throws runtime::InputFileError naming the file that failed, the temporary
// files removed.
void write_output_files(const std::vector<OutputFile>& files, bool replace);

}  // namespace twinmap
