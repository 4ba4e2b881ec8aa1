// Creating the picture file: a new file only, unless replacing was asked for, so that a
// picture already on disk is never lost by accident.
#pragma once

#include <filesystem>
#include <string_view>

namespace twinplot {

// Writes text to file. Without replace the file is created exclusively (O_EXCL) and an
// existing file is an error; with replace an existing file is truncated. Throws PlotError
// naming the file; a file left half written by a failed write is removed.
void write_output_file(const std::filesystem::path& file, std::string_view text, bool replace);

}  // namespace twinplot
