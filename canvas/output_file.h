// Writing a drawing program's outputs (the picture, and its --data file): every one of them in
// full, or none. Each is written under a temporary name in its own folder and renamed to its
// name only once all are complete, so that a failure (a full disk, a file-size limit, a folder that
// cannot be written) leaves the old files as they were and no partial or temporary file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {

struct OutputFile {
  std::filesystem::path name;
  std::string text;
};

// The picture comes first, then the other outputs (its --data file). Throws runtime::PlotError
// naming the first output that cannot be written, before anything is written: without replace, an
// output name that exists (a file, a folder or a symbolic link) is kept and is an error; with
// replace, only a folder is.
void check_output_names(const std::vector<std::filesystem::path>& names, bool replace);

// Writes every output as check_output_names allows, all or none. With replace an existing
// name is replaced as a directory entry: a symbolic link is replaced by the new file, never
// written through into its target. Throws runtime::PlotError naming the file that failed; the
// temporary files are removed first, and an output already renamed into place is taken back
// when it was new. Stop signals wait until the outputs are in place or removed.
void write_output_files(const std::vector<OutputFile>& outputs, bool replace);

// The name of a temporary file of write_output_files starts with this, after a dot: a folder
// holds one only while a program writes there (the mark is twinplot's, the first program that
// drew, and stays so that the names of the outputs it leaves stay the same).
inline constexpr std::string_view kTemporaryMark = ".twinplot-";

}  // namespace canvas
