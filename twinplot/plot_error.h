// The one error type of twinplot: a message for the user, already naming the file and line.
// The command turns it into one line on standard error and exit status 2.
#pragma once

#include <stdexcept>

namespace twinplot {

class PlotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace twinplot
