// The programs' command lines end to end: help and version print and end with status 0, a
// command line that is not understood ends with one line on stderr and status 2; in no case is
// a prompt shown or a file created.
#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace {

using test_support::list_files;
using test_support::run_program;
using test_support::TempDir;

TEST(CommandLine, HelpVersionAndUsageErrorsBeforeAnyPrompt) {
  struct Case {
    const char* exe;
    std::vector<std::string> arguments;
    int status;
    const char* out;  // the start of standard output
    const char* err;  // the whole of standard error
  };
  const Case cases[] = {
      {TEXPOLE_EXE, {"--help"}, 0, "Usage: texpole [OPTION]... < ANSWERS\n", ""},
      {STRAINSWEEP_EXE, {"--help"}, 0, "Usage: strainsweep [OPTION]... < ANSWERS\n", ""},
      {AXISPROBE_EXE,
       {"--orientations", "--help"},
       2,
       "",
       "axisprobe: unknown option '--orientations' (see axisprobe --help)\n"},
      {AXISPROBE_EXE, {"--version"}, 0, "axisprobe (fcc twinning suite) ", ""},
      {TEXPOLE_EXE,
       {"--orientation"},
       2,
       "",
       "texpole: unknown option '--orientation' (see texpole --help)\n"},
      {TEXPOLE_EXE,
       {"--threads", "many"},
       2,
       "",
       "texpole: --threads wants a whole number from 1 to 1024, not 'many' (see texpole --help)\n"},
      {STRAINSWEEP_EXE,
       {"--threads", "2", "--threads=3"},
       2,
       "",
       "strainsweep: --threads is given twice (see strainsweep --help)\n"},
      {STRAINSWEEP_EXE,
       {"answers.txt"},
       2,
       "",
       "strainsweep: unexpected argument 'answers.txt': the answers come from standard input "
       "(see strainsweep --help)\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    test_support::RunOptions options;
    options.arguments = c.arguments;
    const auto result = run_program(c.exe, "1\n", dir.path(), options);
    SCOPED_TRACE(c.exe + (" " + c.arguments[0]));
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    if (c.status != 0) {
      EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(list_files(dir.path()).empty());
  }
}

}  // namespace
