// The error of the picture libraries and of twinplot, one kind of runtime::Error: a message for
// the user, already naming the file and line. The command turns it into one line on standard
// error and exit status 2.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/error.h"

namespace runtime {

// Historical name: twinplot::PlotError (twinplot/plot_error.h).
class PlotError : public Error {
 public:
  using Error::Error;
};

// The name under which messages and pictures show a file: as given, "./" left out.
// Historical name: twinplot::display_name (twinplot/record_reader.h).
inline std::string display_name(const std::filesystem::path& file) {
  return file.lexically_normal().string();
}

}  // namespace runtime
