// The programs' command lines end to end: help and version print and end with status 0, a
// command line that is not understood ends with one line on stderr and status 2; in no case is
// a prompt shown or a file created.
#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace {

using test_support::list_files;
using test_support::run_program;
using test_support::TempDir;

// Each test runs the built programs over a table of command lines and compares exit status, both
// output streams and the list of files left behind. Every case gets its own temporary folder, so a
// file found there can only come from that case. The first test covers the three programs with
// command lines whose expected messages quote nothing from a map's contents. The second writes a
// small map first, since its messages depend on what the map holds.
TEST(CommandLine, HelpVersionAndUsageErrorsBeforeAnyPrompt) {
  struct Case {
    const char* exe;
    std::vector<std::string> arguments;
    int status;
    // Only a prefix, so the text after "(fcc twinning suite) " in the --version output is left
    // open.
    const char* out;  // the start of standard output
    const char* err;  // the whole of standard error
  };
  // Some rows fix a boundary or an order: 2147483648 is one past the largest accepted seed,
  // "--threads 2" and "--threads=3" count as the same option, and an unknown option wins over a
  // --help that follows it.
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
      {TEXPOLE_EXE,
       {"--grains", "map.ang", "--rd", "x", "--nd", "-x"},
       2,
       "",
       "texpole: --rd x --nd -x: RD and ND must be perpendicular (see texpole --help)\n"},
      {TEXPOLE_EXE,
       {"--grains", "map.ang", "--nd", "w"},
       2,
       "",
       "texpole: --nd w: an axis of the file is x, y, z, -x, -y or -z (see texpole --help)\n"},
      {TEXPOLE_EXE,
       {"--grains", "t.txt", "--columns", "1,2"},
       2,
       "",
       "texpole: --columns 1,2: three or four columns (phi1,Phi,phi2[,weight]), each a 1-based "
       "number or a name of the table's heading line (see texpole --help)\n"},
      {TEXPOLE_EXE,
       {"--grains", "map.ang", "--min-ci", "high"},
       2,
       "",
       "texpole: --min-ci high: the least confidence index is a number (see texpole --help)\n"},
      {TEXPOLE_EXE,
       {"--ties", "first"},
       2,
       "",
       "texpole: --ties takes rank or share, not 'first' (see texpole --help)\n"},
      {TEXPOLE_EXE,
       {"--seed", "2147483648"},
       2,
       "",
       "texpole: --seed wants a whole number from 0 to 2147483647, not '2147483648' (see texpole "
       "--help)\n"},
      {TEXPOLE_EXE,
       {"--phase", "1"},
       2,
       "",
       "texpole: --phase is an option of --grains FILE (see texpole --help)\n"},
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
    // An answer is waiting on standard input, so a program that went on to its questions could
    // read it, and its prompt would show in result.out.
    const auto result = run_program(c.exe, "1\n", dir.path(), options);
    // The parentheses make " " + arguments[0] a std::string first; two plain C strings cannot be
    // added. Every case therefore needs at least one argument.
    SCOPED_TRACE(c.exe + (" " + c.arguments[0]));
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    // An empty prefix matches any output, so the check above proves nothing for failing cases;
    // this one requires real silence.
    if (c.status != 0) {
      EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(list_files(dir.path()).empty());
  }
}

// The usage errors that need the map itself: the phase rule, and options that do not fit it.
TEST(CommandLine, MapUsageErrorsListThePhasesBeforeAnyPrompt) {
  TempDir maps;
  // The map lies outside the folder the program runs in, which keeps that folder's list empty. The
  // full path is needed to find it, and the messages repeat it.
  const std::string ang = (maps / "ti.ang").string();
  // The expected messages show symmetry 62 as 6/mmm and 43 as m-3m, so only phase 2 can be
  // twinned.
  test_support::write_file(ang,
                           "# Phase 1\n# MaterialName Titanium\n# Symmetry 62\n"
                           "# Phase 2\n# MaterialName Nickel\n# Symmetry 43\n"
                           "0.1 0.2 0.3 0 0 100 0.5 1\n0.1 0.2 0.3 1 0 100 0.5 2\n");
  struct Case {
    std::vector<std::string> arguments;
    // A std::string, unlike the first test's field, because the text is joined with the temporary
    // path at run time.
    std::string err;
  };
  const Case cases[] = {
      {{"--grains", ang, "--phase", "Titanium"},
       "texpole: --phase Titanium: phase 1 (Titanium, 6/mmm) of " + ang +
           " is not m-3m, and only m-3m phases are twinned; its phases: 1 Titanium (6/mmm), 2 "
           "Nickel (m-3m) (see texpole --help)\n"},
      {{"--grains", ang, "--radians"},
       "texpole: --radians is for a list or a column table, and " + ang +
           " is an .ang map, whose angle unit is known (see texpole --help)\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    test_support::RunOptions options;
    options.arguments = c.arguments;
    const auto result = run_program(TEXPOLE_EXE, "1\n", dir.path(), options);
    // The table holds only failing command lines, so status and empty output are fixed here.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(list_files(dir.path()).empty());
  }
}

}  // namespace
