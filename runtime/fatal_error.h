// The two ways a program ends abnormally. Both unwind to main, which prints the message,
// flushes and closes every output file and returns the exit status.
#pragma once

#include <string>

namespace runtime {

// A fatal runtime error: bad input, end of input, an output file that exists, a failed write.
// On stderr: "<what>", "apparent state: <where>", "lately reading|writing". Exit status 2.
struct FatalError {
  std::string what;   // "list in: end of file"
  std::string where;  // "standard input", "standard output" or "file NAME"
};

// A stop signal reached a point where the program checks for it. After SIGINT: "Interrupt" on
// stderr, status 1; after SIGTERM or SIGHUP: nothing on stderr, the process ends by the signal.
struct Interrupted {
  int signal;  // SIGINT, SIGTERM or SIGHUP
};

// Whether the last input or output statement was reading or writing, for the third line.
enum class Direction { reading, writing };
Direction lately();
void note_direction(Direction direction);

}  // namespace runtime
