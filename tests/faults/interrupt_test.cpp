// SIGINT in the middle of a long texpole run and a long strainsweep sweep: "Interrupt", status
// 1, and files that hold exactly what a run of the finished grains or rows writes, on one
// thread and on several.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::finish_program;
using test_support::run_program;
using test_support::start_program;
using test_support::TempDir;

class Interrupt : public ::testing::TestWithParam<int> {};  // the thread count

TEST_P(Interrupt, TexpoleStopsBetweenGrainsWithEveryFileFlushed) {
  TempDir dir;
  auto running =
      start_program(TEXPOLE_EXE, texpole_answers(2000000000), dir.path(), on_threads(GetParam()));
  // The first buffer of a pole-figure file has reached the disk: the loop is well under way.
  ASSERT_TRUE(reaches(running, [&] { return has_content(dir / "100-MATRIX.TXT"); }));
  kill(running.pid, SIGINT);
  const auto result = finish_program(running);

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Interrupt\n");
  EXPECT_EQ(result.out.find("the total elongation"), std::string::npos);
  // The loop stops between grains: every file has the records of the same whole grains...
  const std::size_t grains = whole_records(dir / "PHIS-MATRIX.TXT", runtime::kEulerRecordWidth);
  ASSERT_GT(grains, 0u);
  for (const OutputFile& file : texpole_files()) {
    EXPECT_EQ(whole_records(dir / file.name, file.width),
              file.width == 18 ? grains * kPolesOf100 : grains)
        << file.name;
  }
  // ...and exactly the records that a run of that many grains writes.
  TempDir reference;
  ASSERT_EQ(
      run_program(TEXPOLE_EXE, texpole_answers(grains), reference.path(), on_threads(GetParam()))
          .status,
      0);
  for (const OutputFile& file : texpole_files()) {
    EXPECT_TRUE(read_file(dir / file.name) == read_file(reference / file.name)) << file.name;
  }
}

TEST_P(Interrupt, StrainsweepStopsBetweenRowsWithTheStrainFileFlushed) {
  // Rows of 4000 grains take milliseconds each: after 0.3 s of processor time some
  // rows are done and all of them are still in the buffer of the strain file, which holds 923
  // rows. So whatever the file holds, only its flush on the way out has put it there.
  constexpr int kGrainsPerRow = 4000;
  TempDir dir;
  auto running = start_program(STRAINSWEEP_EXE, strainsweep_answers(2000000000, kGrainsPerRow),
                               dir.path(), on_threads(GetParam()));
  ASSERT_TRUE(reaches(running, [&] { return cpu_seconds(running.pid) >= 0.3; }));
  kill(running.pid, SIGINT);
  const auto result = finish_program(running);

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Interrupt\n");
  const std::size_t rows = whole_records(dir / "STRAIN-CUBE.TXT", kStrainRowWidth);
  ASSERT_GT(rows, 0u);
  // Rows at 0, 1, ... degrees: a sweep up to `rows` degrees writes the same rows.
  TempDir reference;
  ASSERT_EQ(run_program(STRAINSWEEP_EXE, strainsweep_answers(rows, kGrainsPerRow), reference.path(),
                        on_threads(GetParam()))
                .status,
            0);
  EXPECT_TRUE(read_file(dir / "STRAIN-CUBE.TXT") == read_file(reference / "STRAIN-CUBE.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Threads, Interrupt, ::testing::ValuesIn(kThreadCounts), threads_name);

}  // namespace
}  // namespace faults
