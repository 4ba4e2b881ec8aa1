// The error of the picture libraries and of twinplot: a message for the user, already naming the
// file and line. The command turns it into one line on standard error and exit status 2.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace runtime {

// Historical name: twinplot::PlotError (twinplot/plot_error.h).
class PlotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name under which messages and pictures show a file: as given, "./" left out.
// Historical name: twinplot::display_name (twinplot/record_reader.h).
inline std::string display_name(const std::filesystem::path& file) {
  return file.lexically_normal().string();
}

}  // namespace runtime
