// The one base of the errors that end a program or a picture: it holds the message, already
// naming the file and line, the option or the question. Each cause is a kind of its own
// (runtime::UsageError, InputFileError, FatalError, PlotError), caught by kind where the
// program decides its lines on standard error and its exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  std::string message() const { return what(); }
};

}  // namespace runtime
