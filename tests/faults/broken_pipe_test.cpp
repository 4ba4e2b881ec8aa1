// Standard output a pipe whose reader goes away after the first line (as with "| head -1"):
// the program ends with the runtime's write error or quietly, never hangs, and its files are
// flushed and closed with every record written so far. texpole and strainsweep are tried on one
// thread and on several.
#include <gtest/gtest.h>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::close_stdout_pipe;
using test_support::finish_program;
using test_support::read_first_line;
using test_support::run_program;
using test_support::RunOptions;
using test_support::start_program;
using test_support::TempDir;

const char kStdoutWriteError[] =
    "write: can't write file\napparent state: standard output\nlately writing\n";

RunOptions piped(int threads = 0) {
  RunOptions options = on_threads(threads);
  options.stdoutPipe = true;
  return options;
}

// axisprobe prints two lines per direction, far more than a pipe holds: it blocks on the pipe,
// and the write fails once the reader has gone, in the middle of the survey.
TEST(BrokenPipe, AxisprobeStopsMidSurveyWithEveryDirectionSoFarInItsFile) {
  TempDir dir;
  auto running = start_program(AXISPROBE_EXE, axisprobe_answers(1000000), dir.path(), piped());
  EXPECT_EQ(read_first_line(running), "\n");
  // Closed once the survey has begun; before that, the prompts would be the write that fails.
  ASSERT_TRUE(reaches(running, [&] { return fs::exists(dir / "ALL-DIRECTION.TXT"); }));
  close_stdout_pipe(running);
  const auto result = finish_program(running);

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, kStdoutWriteError);
  const std::size_t directions = whole_records(dir / "ALL-DIRECTION.TXT", kDirectionWidth);
  // More than a console buffer of strain lines went out before the error, so the file held
  // records that only its flush on the way out can have put on disk.
  EXPECT_GT(directions, 1000u);
  TempDir reference;
  ASSERT_EQ(run_program(AXISPROBE_EXE, axisprobe_answers(directions), reference.path()).status, 0);
  EXPECT_TRUE(read_file(dir / "ALL-DIRECTION.TXT") == read_file(reference / "ALL-DIRECTION.TXT"));
}

// texpole prints nothing between the dialogue and its report: the pipe is closed once the run
// has begun, and the report (or its flush at the end) is the write that fails, unless the
// report was already out by then.
class ThreadedBrokenPipe : public ::testing::TestWithParam<int> {};  // the thread count

TEST_P(ThreadedBrokenPipe, TexpoleFailsAtItsReportWithEveryRecordOfTheRun) {
  constexpr std::size_t kGrains = 10000;
  TempDir dir;
  auto running =
      start_program(TEXPOLE_EXE, texpole_answers(kGrains), dir.path(), piped(GetParam()));
  EXPECT_EQ(read_first_line(running), "\n");
  ASSERT_TRUE(reaches(running, [&] { return fs::exists(dir / "PHIS-TWIN-12.TXT"); }));
  close_stdout_pipe(running);
  const auto result = finish_program(running);

  EXPECT_TRUE((result.status == 2 && result.err == kStdoutWriteError) ||
              (result.status == 0 && result.err.empty()))
      << result.status << "\n"
      << result.err;
  for (const OutputFile& file : texpole_files()) {
    EXPECT_EQ(whole_records(dir / file.name, file.width),
              file.width == 18 ? kGrains * kPolesOf100 : kGrains)
        << file.name;
  }
}

// strainsweep prints nothing after its dialogue: with the reader gone during the sweep it ends
// quietly, with every row.
TEST_P(ThreadedBrokenPipe, StrainsweepEndsQuietlyWithEveryRow) {
  constexpr std::size_t kRows = 20000;
  TempDir dir;
  auto running =
      start_program(STRAINSWEEP_EXE, strainsweep_answers(kRows), dir.path(), piped(GetParam()));
  EXPECT_EQ(read_first_line(running), "\n");
  ASSERT_TRUE(reaches(running, [&] { return has_content(dir / "STRAIN-CUBE.TXT"); }));
  close_stdout_pipe(running);
  const auto result = finish_program(running);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(whole_records(dir / "STRAIN-CUBE.TXT", kStrainRowWidth), kRows);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadedBrokenPipe, ::testing::ValuesIn(kThreadCounts),
                         threads_name);

}  // namespace
}  // namespace faults
