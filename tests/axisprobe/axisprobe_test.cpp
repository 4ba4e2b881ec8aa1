// axisprobe: the selection of one twin system, its strain line, and whole runs of the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "axisprobe/strain.h"
#include "axisprobe/twin_selection.h"
#include "kernel/algebra.h"
#include "tests/support/program_runner.h"

namespace axisprobe {
namespace {

using test_support::read_file;
using test_support::read_lines;
using test_support::run_program;
using test_support::TempDir;

// Along [0 0 1] in compression systems 1, 5, 8 and 10 tie at 2/(3 sqrt 2); the lowest wins.
TEST(AxisprobeTwin, CompressionAlongCubeAxisTakesSystemOne) {
  // Length 2 on purpose, so that the normalising done through the reference shows.
  kernel::Vec3 v{{0.0, 0.0, 2.0}};
  const kernel::Mat3 D = most_favoured_deformation(v, -1);
  EXPECT_EQ(v.v[2], 1.0);  // left normalised
  // The identity plus (1/6) (1, 1, -2) (x) (1, 1, 1): a shear of 1/sqrt 2 on the plane (1, 1, 1)
  // along [1, 1, -2]. The added diagonal 1/6 + 1/6 - 1/3 sums to zero, so volume is kept.
  const double expected[9] = {7.0 / 6, 1.0 / 6,  1.0 / 6,  1.0 / 6, 7.0 / 6,
                              1.0 / 6, -1.0 / 3, -1.0 / 3, 2.0 / 3};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(D.a[k], expected[k], 1e-15) << k;

  std::string out;
  runtime::Channel console;
  runtime::Channel::capture(console, &out, "standard output");
  const double eps = report_true_strain(D, v, console);
  // Flushed before out is compared, so that no text is still held in the channel.
  console.flush();
  // D turns (0, 0, 1) into its third column (1/6, 1/6, 2/3), of squared length 1/36 + 1/36 + 16/36
  // = 1/2; the strain is the logarithm of the length, -0.3466.
  EXPECT_NEAR(eps, std::log(std::sqrt(0.5)), 1e-15);
  EXPECT_EQ(out, "the true strain is:  -0.3466\n\n");
}

TEST(AxisprobeTwin, TakeIfGreaterTakesOnlyStrictlyGreaterFactors) {
  const kernel::Mat3 first = kernel::identity_matrix();
  kernel::Mat3 second;
  second.a[0] = 2.0;
  // Left unset because take_first_system has to fill both best and selected, whatever they held.
  double best;
  kernel::Mat3 selected;
  take_first_system(0.25, first, best, selected);
  // An equal factor must leave the first matrix in place: this is what lets the lowest system win
  // a tie.
  take_if_greater(0.25, second, best, selected);
  EXPECT_EQ(selected.a[0], 1.0);
  take_if_greater(0.3, second, best, selected);
  EXPECT_EQ(selected.a[0], 2.0);
  EXPECT_EQ(best, 0.3);
}

// Compared as exact text in the runs below. The answers come from standard input and are not
// echoed, so they are absent here.
const char kDialogue[] =
    "\n"
    "  How many directions do you want to calculate?\n"
    "   TENSION OR COMPRESSION\n"
    "   1:  TENSION\n"
    "  -1:  COMPRESSION\n";

TEST(AxisprobeRun, ThreeDirections) {
  TempDir dir;
  // The first answer is the number of directions, the second the sense: 1 for tension, -1 for
  // compression.
  const auto result = run_program(AXISPROBE_EXE, "3\n1\n", dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, std::string(kDialogue) +
                            "the true strain is:   0.2422\n\n"
                            "the true strain is:   0.2452\n\n"
                            "the true strain is:   0.3123\n\n");
  const auto lines = read_lines(dir / "ALL-DIRECTION.TXT");
  // ASSERT rather than EXPECT, because the loop below indexes three lines.
  ASSERT_EQ(lines.size(), 3u);
  const double printed[3] = {0.2422, 0.2452, 0.3123};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(lines[i].size(), 28u);
    double x, y, z;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf %lf %lf", &x, &y, &z), 3);
    // Each line holds a direction scaled by its strain, so the length of the vector is the strain
    // on the console. The console's four decimals account for at most 5e-5 of the tolerance; the
    // rest is room for the rounding of the three coordinates. The root drops the sign, which suits
    // tension, where the strains are positive.
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), printed[i], 2e-4) << lines[i];
  }
  // The same answers give the same file.
  TempDir again;
  // A second folder is needed: in the first one the file already exists and the run would end with
  // status 2.
  run_program(AXISPROBE_EXE, "3\n1\n", again.path());
  EXPECT_EQ(read_file(again / "ALL-DIRECTION.TXT"), read_file(dir / "ALL-DIRECTION.TXT"));
}

TEST(AxisprobeRun, TensionNeverPrintsANegativeStrain) {
  TempDir dir;
  const auto result = run_program(AXISPROBE_EXE, "200\n1\n", dir.path());
  EXPECT_EQ(result.status, 0);
  // A negative strain prints as ":  -0.3466", a positive one as ":   0.2422". The menu's "-1:
  // COMPRESSION" has its minus before the colon and so does not match.
  EXPECT_EQ(result.out.find(":  -"), std::string::npos);
  EXPECT_EQ(read_lines(dir / "ALL-DIRECTION.TXT").size(), 200u);
}

TEST(AxisprobeRun, NoDirectionCreatesNoFileAndTouchesNone) {
  // A negative count is taken like zero: the dialogue runs to its end, the status is 0 and no
  // strain is printed.
  for (const char* count : {"0", "-4"}) {
    TempDir dir;
    auto result = run_program(AXISPROBE_EXE, std::string(count) + "\n-1\n", dir.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kDialogue);
    EXPECT_TRUE(test_support::list_files(dir.path()).empty());
  }
  TempDir dir;
  test_support::write_file(dir / "ALL-DIRECTION.TXT", "old\n");
  // The same old file stops a run of three directions with status 2; with none to write, the name
  // is never created and the run succeeds.
  EXPECT_EQ(run_program(AXISPROBE_EXE, "0\n1\n", dir.path()).status, 0);
  EXPECT_EQ(read_file(dir / "ALL-DIRECTION.TXT"), "old\n");
}

TEST(AxisprobeRun, ExistingFileIsFatalAfterTheDialogue) {
  TempDir dir;
  test_support::write_file(dir / "ALL-DIRECTION.TXT", "old\n");
  const auto result = run_program(AXISPROBE_EXE, "3\n1\n", dir.path());
  EXPECT_EQ(result.status, 2);
  // Only the dialogue and no strain line: the run stops before it reports the first direction.
  EXPECT_EQ(result.out, kDialogue);
  // The note of the folder check before the first question, then the runtime's error.
  EXPECT_EQ(result.err,
            "axisprobe: ALL-DIRECTION.TXT is in this folder: the run stops if it comes to create "
            "that name (run it in a fresh folder or give --output-dir)\n"
            "open: 'new' file exists\n"
            "apparent state: file ALL-DIRECTION.TXT\n"
            "lately reading\n");
  // The failed run must leave the old content as it was.
  EXPECT_EQ(read_file(dir / "ALL-DIRECTION.TXT"), "old\n");
}

TEST(AxisprobeRun, BadAnswersAndEndOfInput) {
  struct Case {
    const char* input;
    const char* first_error_line;
    const char* answer;  // the fourth line, after "axisprobe: answer "
  } cases[] = {
      {"", "list in: end of file",
       "after line 0 (number of random loading directions): the input ended"},
      {"3\n", "list in: end of file", "after line 1 (tension or compression): the input ended"},
      {"2.5\n1\n", "invalid integer: read unexpected character",
       "on line 1 (number of random loading directions): '2.5' is not an integer"},
      {"3\nT\n", "invalid number: incomprehensible list input",
       "on line 2 (tension or compression): 'T' is not a number"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto result = run_program(AXISPROBE_EXE, c.input, dir.path());
    EXPECT_EQ(result.status, 2) << c.input;
    // The whole error text is compared, so one extra or missing line fails; just the first and
    // fourth lines differ between cases.
    EXPECT_EQ(result.err,
              std::string(c.first_error_line) +
                  "\napparent state: standard input\nlately reading\naxisprobe: answer " +
                  c.answer + "\n")
        << c.input;
    // Bad answers end the run before the output file is created.
    EXPECT_TRUE(test_support::list_files(dir.path()).empty());
  }
}

}  // namespace
}  // namespace axisprobe
