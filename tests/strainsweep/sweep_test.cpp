// strainsweep's sweep end to end: the rows of the strain file for given answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace strainsweep {
namespace {

using test_support::read_file;
using test_support::read_lines;
using test_support::run_program;
using test_support::TempDir;

// Tension, the texture, the range (textured only), the grains, the variants with "Y" at the
// equal-fractions question and the total, then "Y".
std::string answers(int texture, const char* range, int grains, int variants, const char* total) {
  std::string text = "1\n" + std::to_string(texture) + "\n";
  // The range must hold both lines, maximum and interval, each with its line end. It is ignored
  // for texture 0, which is never asked for it.
  if (texture != 0) text += range;
  return text + std::to_string(grains) + "\n" + std::to_string(variants) + "\nY\n" + total +
         "\nY\n";
}

// A range of 3 with interval 1 gives three rows, at angles 0, 1 and 2; the maximum itself gets no
// row. The strains must not change from row to row although the angle grows.
TEST(StrainsweepSweep, OneCubeGrainGivesTheSameStrainsAtEveryAngle) {
  TempDir dir;
  const auto result = run_program(STRAINSWEEP_EXE, answers(1, "3\n1\n", 1, 1, "1"), dir.path());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir / "STRAIN-CUBE.TXT"),
            "     0.000000000       0.202732554      -0.346573590       0.202732554\n"
            "     1.000000000       0.202732554      -0.346573590       0.202732554\n"
            "     2.000000000       0.202732554      -0.346573590       0.202732554\n");
}

TEST(StrainsweepSweep, RowsForEdgeAnswers) {
  // The size of rows is the expected row count, maximum / interval for textured choices, so an
  // empty list demands an empty file. An empty string leaves that row's text open where the
  // strains are not fixed by the test.
  struct Case {
    const char* what;
    std::string answers;
    const char* file;
    std::vector<std::string> rows;  // empty strings: only the count is checked
  } cases[] = {
      {"nothing twinned",
       answers(2, "2\n1\n", 20, 3, "0"),
       "STRAIN-GOSS.TXT",
       {"     0.000000000       0.000000000       0.000000000       0.000000000",
        "     1.000000000       0.000000000       0.000000000       0.000000000"}},
      {"random texture: one row at angle 0",
       answers(0, "", 30, 1, "0.5"),
       "STRAIN-RANDOM.TXT",
       {""}},
      {"no grain",
       answers(4, "2\n1\n", 0, 1, "1"),
       "STRAIN-COPPER.TXT",
       {"     0.000000000               NaN               NaN               NaN",
        "     1.000000000               NaN               NaN               NaN"}},
      {"negative grain count",
       answers(11, "1\n1\n", -3, 1, "1"),
       "STRAIN-E.TXT",
       {"     0.000000000         -Infinity         -Infinity         -Infinity"}},
      {"zero interval: no row", answers(3, "1\n0\n", 5, 1, "1"), "STRAIN-BRASS.TXT", {}},
      {"fibre choice with its own file",
       answers(10, "3\n1\n", 5, 2, "0.4"),
       "r-FIBRE.TXT",
       {"", "", ""}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh folder, since the program refuses to start over an existing strain
    // file.
    TempDir dir;
    const auto result = run_program(STRAINSWEEP_EXE, c.answers, dir.path());
    ASSERT_EQ(result.status, 0) << c.what << ": " << result.err;
    const auto rows = read_lines(dir / c.file);
    // Must be an assertion that stops the test: the loop below uses the same index for both lists.
    ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // One field of 16 characters for the angle and three of 18 for the strains: 16 + 54 = 70.
      // The width also holds for NaN and -Infinity.
      EXPECT_EQ(rows[i].size(), 70u) << c.what;
      if (!c.rows[i].empty()) {
        EXPECT_EQ(rows[i], c.rows[i]) << c.what;
      }
    }
    if (std::string(c.file) == "STRAIN-RANDOM.TXT") {
      // The strains of the random texture are left open, but the angle column must be 0.
      EXPECT_EQ(rows[0].substr(0, 16), "     0.000000000");
    }
  }
}

// Two separate processes with 40 grains must write identical bytes, so the rows may not depend on
// anything that differs between runs. Two folders are needed because the second run would
// otherwise meet the first run's file.
TEST(StrainsweepSweep, SameAnswersGiveTheSameRows) {
  TempDir first, second;
  const std::string script = answers(7, "5\n0.5\n", 40, 4, "0.8");
  ASSERT_EQ(run_program(STRAINSWEEP_EXE, script, first.path()).status, 0);
  ASSERT_EQ(run_program(STRAINSWEEP_EXE, script, second.path()).status, 0);
  const auto rows = read_lines(first / "STRAIN-HOT-ROLLING.TXT");
  // 5 / 0.5 gives ten rows. Without this check two empty files would also count as equal.
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_EQ(read_file(first / "STRAIN-HOT-ROLLING.TXT"),
            read_file(second / "STRAIN-HOT-ROLLING.TXT"));
}

}  // namespace
}  // namespace strainsweep
