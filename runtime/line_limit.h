// The longest line that any reader of the suite takes (texpole's lists and maps, twinplot's
// result files): a longer one is a fault of its file and line, so that no input, however its
// lines end or fail to, makes a reader's memory grow past a few of them.
#pragma once

#include <cstddef>
#include <string>

namespace runtime {

// Its line end not counted.
inline constexpr std::size_t kLongestLine = 1048576;

// "a line longer than 1048576 bytes", as every reader says it.
inline std::string line_too_long() {
  return "a line longer than " + std::to_string(kLongestLine) + " bytes";
}

}  // namespace runtime
