// The working folder of a fuzz target (here its replay) is gone once the run is over, whether it
// ended normally or was killed; the folders it would leave are counted in a TMPDIR of the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::finish_program;
using test_support::list_files;
using test_support::RunOptions;
using test_support::start_program;
using test_support::TempDir;

// No folder within 10 s (the watchdog removes it just after the fuzzer has gone).
bool folder_removed(const TempDir& tmp) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!list_files(tmp.path()).empty()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class FuzzFolder : public ::testing::TestWithParam<int> {};  // 0: the run ends normally

TEST_P(FuzzFolder, IsRemovedWhenTheRunEnds) {
  const int signal = GetParam();
  TempDir dir, tmp;
  RunOptions options;
  options.environment = {"TMPDIR=" + tmp.path().string()};
  if (signal == 0) {
    options.arguments = {FUZZ_CORPUS "/texpole_answers/quit"};
  } else {
    // An input that is a named pipe nobody writes: the replay waits in its open.
    ASSERT_EQ(mkfifo((dir / "input").c_str(), 0600), 0);
    options.arguments = {(dir / "input").string()};
  }
  auto running = start_program(REPLAY_TEXPOLE_ANSWERS_EXE, "", dir.path(), options);
  if (signal == 0) {
    const auto result = finish_program(running);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(list_files(tmp.path()).empty());  // removed before the exit
    return;
  }
  ASSERT_TRUE(reaches(running, [&] { return !list_files(tmp.path()).empty(); }));
  kill(running.pid, signal);
  EXPECT_EQ(finish_program(running).status, 128 + signal);
  EXPECT_TRUE(folder_removed(tmp));
}

INSTANTIATE_TEST_SUITE_P(Ends, FuzzFolder, ::testing::Values(0, SIGTERM, SIGKILL));

}  // namespace
}  // namespace faults
