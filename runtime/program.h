// The way out of every program: run the body, and turn a fatal error or an interrupt into
// its message on stderr, the flush and close of the output files, and the exit status.
#pragma once

#include <functional>
#include <string>

#include "runtime/console.h"

namespace runtime {

// For main: the process console and signal handlers. Returns 0, 1 (interrupt) or 2 (fatal);
// after SIGTERM or SIGHUP it does not return: once the files are closed, the process ends by
// the same signal.
int run_program(const std::function<void(Console&)>& body);

// For in-process drivers: the given console; stderr text goes to *err. The same statuses, and
// 128 + signal after SIGTERM or SIGHUP.
int run_in_process(Console& console, const std::function<void(Console&)>& body, std::string* err);

}  // namespace runtime
