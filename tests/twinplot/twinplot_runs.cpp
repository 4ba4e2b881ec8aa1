// twinplot run through the shell in a fixture folder.
#include "twinplot_runs.h"

#include <sys/wait.h>

#include <cstdlib>

namespace twinplot_test {

Outcome run_in(const FixtureFolder& folder, const std::string& arguments,
               const std::string& limits) {
  // The redirections stand outside the parentheses, so what the words of limits print lands in the
  // same files; exec puts the program in place of the subshell that took on the limits.
  const std::string command = "cd '" + folder.path().string() + "' && (" + limits + " exec '" +
                              TWINPLOT_PROGRAM "' " + arguments + ") >.stdout 2>.stderr";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), folder.read(".stdout"),
          folder.read(".stderr")};
}

}  // namespace twinplot_test
