// A line of an input file that is not what its format wants: why, and where the reader found it.
// The reader that catches it adds the file's name and the line's number in the file.
// Historical names: texture::BadLine{lineInBlock, message} and maps::LineFault{why}, one each.
#pragma once

#include <cstddef>
#include <string>

namespace runtime {

struct LineFault {
  std::string why;
  std::size_t lineInBlock = 0;  // the line's number in its block (from 1), where blocks are read;
                                // 0 where the reader counts the lines itself
};

}  // namespace runtime
