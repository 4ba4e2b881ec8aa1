// Threads that the system cannot start: the run goes on with the threads it has (the calling
// one at least), writes the bytes of a run on one thread, and says so in one note on standard
// error; it never aborts.
#include <gtest/gtest.h>

#include <map>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::run_program;
using test_support::RunOptions;
using test_support::RunResult;
using test_support::TempDir;

struct Outcome {
  RunResult result;
  std::map<std::string, std::string> files;
};

Outcome run_with(const char* exe, const std::string& answers, const RunOptions& options) {
  TempDir dir;
  Outcome outcome;
  outcome.result = run_program(exe, answers, dir.path(), options);
  for (const std::string& name : test_support::list_files(dir.path())) {
    outcome.files[name] = read_file(dir / name);
  }
  return outcome;
}

struct Program {
  const char* name;
  const char* exe;
  std::string answers;
};

const Program kPrograms[] = {
    {"texpole", TEXPOLE_EXE, texpole_answers(3000)},
    {"strainsweep", STRAINSWEEP_EXE, strainsweep_answers(20, 200)},
};

// No thread of the pool starts: each one's stack, sized from a stack limit of a terabyte, finds
// no memory. The program runs on the calling thread alone.
TEST(ThreadStart, NoThreadOfThePoolStartsAndTheRunGoesOnWithTheCallingOne) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer cannot map its own memory beside a stack limit of a terabyte";
#endif
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const Outcome one = run_with(program.exe, program.answers, on_threads(1));
    ASSERT_EQ(one.result.status, 0) << one.result.err;
    for (const int threads : {4, 16}) {
      SCOPED_TRACE(threads);
      RunOptions options = on_threads(threads);
      options.stackLimit = rlim_t{1} << 40;
      const Outcome starved = run_with(program.exe, program.answers, options);
      EXPECT_EQ(starved.result.status, 0);
      EXPECT_EQ(starved.result.err, std::string(program.name) + ": " + std::to_string(threads - 1) +
                                        " of " + std::to_string(threads) +
                                        " threads could not start; the run goes on with 1 (the "
                                        "same results)\n");
      EXPECT_TRUE(starved.result.out == one.result.out);
      EXPECT_TRUE(starved.files == one.files);
    }
  }
}

// The run: `ulimit -v 100000` and 16 threads. Some start and some do not; the bytes are
// those of one thread. (The sanitizers reserve far more address space than that for themselves.)
TEST(ThreadStart, AnAddressSpaceLimitLeavesTheThreadsThatStarted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit";
#else
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const Outcome one = run_with(program.exe, program.answers, on_threads(1));
    RunOptions options = on_threads(16);
    options.addressSpaceLimit = rlim_t{100000} << 10;
    const Outcome limited = run_with(program.exe, program.answers, options);
    EXPECT_EQ(limited.result.status, 0) << limited.result.err;
    if (!limited.result.err.empty()) {
      EXPECT_NE(limited.result.err.find(" threads could not start; the run goes on with "),
                std::string::npos)
          << limited.result.err;
    }
    EXPECT_TRUE(limited.result.out == one.result.out);
    EXPECT_TRUE(limited.files == one.files);
  }
#endif
}

}  // namespace
}  // namespace faults
