// twinplot run as a program in a fixture folder, for the tests that check its status, its
// standard output and error.
#pragma once

#include <string>

#include "fixture_files.h"

namespace twinplot_test {

// What twinplot did: its exit status (128 + the signal that ended it), standard output and error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs twinplot in folder with the given arguments (shell words), after the shell words of
// limits (such as "ulimit -f 8;").
Outcome run_in(const FixtureFolder& folder, const std::string& arguments,
               const std::string& limits = "");

// Whether text (a run's output or error) holds part.
inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace twinplot_test
