/*
 * Puts a command's results on disk in two passes over the same list. Names are checked first, then
 * every file is written beside its target under a hidden name, and only when all are complete are
 * they renamed into place. Failures surface as runtime::InputFileError.
 */
#include "twinmap/output_files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "runtime/command_line.h"

namespace twinmap {

void check_output_names(const std::vector<std::filesystem::path>& names, bool replace) {
  for (const std::filesystem::path& name : names) {
    std::error_code error;
    // The link itself is examined, not its target, so a dangling link counts as existing. A failed
    // lookup counts as absent.
    const std::filesystem::file_status status = std::filesystem::symlink_status(name, error);
    if (!std::filesystem::exists(status)) continue;
    if (std::filesystem::is_directory(status)) {
      throw runtime::InputFileError{name.string() + ": is a folder"};
    }
    if (!replace) {
      throw runtime::InputFileError{name.string() + ": exists (--force replaces it)"};
    }
  }
}

void write_output_files(const std::vector<OutputFile>& files, bool replace) {
  std::vector<std::filesystem::path> names;
  for (const OutputFile& file : files) names.push_back(file.name);
  check_output_names(names, replace);
  std::vector<std::filesystem::path> temporary;
  const auto remove_temporary = [&] {
    for (const std::filesystem::path& path : temporary) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  };
  for (const OutputFile& file : files) {
    std::filesystem::path path = file.name;
    // With process id 4711, out/GRAINS.TXT is first written as out/.GRAINS.TXT.twinmap-4711.
    // Staying in the target's folder lets the rename work within one file system.
    path.replace_filename("." + file.name.filename().string() + ".twinmap-" +
                          std::to_string(::getpid()));
    temporary.push_back(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // Closing flushes the buffer, so the test below also catches a late failure such as a full
    // disk.
    out.close();
    if (!out) {
      remove_temporary();
      throw runtime::InputFileError{file.name.string() + ": cannot be written"};
    }
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    std::error_code error;
    std::filesystem::rename(temporary[k], files[k].name, error);
    if (error) {
      remove_temporary();
      throw runtime::InputFileError{files[k].name.string() + ": cannot be written (" +
                                    error.message() + ")"};
    }
  }
}

}  // namespace twinmap
