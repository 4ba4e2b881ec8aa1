// The whole of one twinplot command, from its words to the written picture; main only hands
// over argv and the standard streams, so tests can drive the command in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace twinplot {

// Returns the exit status: 0 when the picture is written (or for --help and --version), 2 for
// any error, which is reported on err as one line starting "twinplot: ".
int run_twinplot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace twinplot
