// The way out of every program: run the body, and turn a fatal error or an interrupt into
// its message on stderr, the flush and close of the output files, and the exit status.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/command_line.h"
#include "runtime/console.h"

namespace runtime {

// For main: the command line first (--help and --version print and return 0; a command line
// that is not understood, or a UsageError thrown by the body before its first prompt, prints
// one line on stderr and returns 2; so does an InputFileError thrown before the first prompt),
// then the process console and signal handlers.
// Returns 0, 1 (interrupt) or 2 (fatal); after SIGTERM or SIGHUP it does not return: once
// the files are closed, the process ends by the same signal.
int run_program(const ProgramInfo& info, int argc, const char* const* argv,
                const std::function<void(Console&, const Arguments&)>& body);

// For in-process drivers: the given console; stderr text goes to *err (the console's notes, then
// the error), each line that names the program after `program`. The same statuses, and
// 128 + signal after SIGTERM or SIGHUP.
int run_in_process(std::string_view program, Console& console,
                   const std::function<void(Console&)>& body, std::string* err);

}  // namespace runtime
