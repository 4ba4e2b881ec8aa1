// texpole --grains at the edges of its input: SIGINT, SIGTERM and SIGHUP while a FIFO waits for
// its writer and while a list is being read end the program as at a prompt ("Interrupt" and
// status 1, or death by the signal) with no file created; a line that never ends (/dev/zero)
// ends it with the file and line named, status 2, in bounded memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::finish_program;
using test_support::list_files;
using test_support::run_program;
using test_support::RunOptions;
using test_support::start_program;
using test_support::TempDir;

struct Stop {
  int signal;
  bool writerFirst;  // the FIFO has its writer and part of the list: the signal comes mid-read
};

class GrainInputStop : public ::testing::TestWithParam<Stop> {};

TEST_P(GrainInputStop, EndsAsAtAPromptWithNoFile) {
  const Stop stop = GetParam();
  TempDir dir;
  const fs::path fifo = dir / "grains.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  RunOptions options;
  options.arguments = {"--grains", fifo.string()};
  auto running = start_program(TEXPOLE_EXE, texpole_answers(10), dir.path(), options);
  int writer = -1;
  if (stop.writerFirst) {
    // Opened once the program holds the FIFO for reading; then part of a list.
    ASSERT_TRUE(reaches(running, [&] {
      writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      return writer >= 0;
    }));
    ASSERT_EQ(::write(writer, "10 20 30\n40 50", 14), 14);
  }
  ASSERT_TRUE(reaches(running, [&] { return blocked_in(running.pid, SYS_ppoll); }));
  kill(running.pid, stop.signal);
  const auto result = finish_program(running);
  if (writer >= 0) ::close(writer);

  if (stop.signal == SIGINT) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Interrupt\n");
  } else {
    EXPECT_EQ(result.status, 128 + stop.signal);
    EXPECT_EQ(result.err, "");
  }
  EXPECT_EQ(result.out, "");  // not even the banner
  EXPECT_EQ(list_files(dir.path()), std::vector<std::string>{"grains.fifo"});
}

INSTANTIATE_TEST_SUITE_P(Signals, GrainInputStop,
                         ::testing::Values(Stop{SIGINT, false}, Stop{SIGTERM, false},
                                           Stop{SIGHUP, false}, Stop{SIGINT, true},
                                           Stop{SIGTERM, true}, Stop{SIGHUP, true}),
                         [](const auto& param) {
                           return std::string(param.param.signal == SIGINT    ? "SIGINT"
                                              : param.param.signal == SIGTERM ? "SIGTERM"
                                                                              : "SIGHUP") +
                                  (param.param.writerFirst ? "_WhileReading" : "_WhileOpening");
                         });

TEST(GrainInput, ListFromAFifoIsReadWhole) {
  TempDir dir;
  const fs::path fifo = dir / "grains.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  RunOptions options;
  options.arguments = {"--grains", fifo.string(), "--orientations-only"};
  // Tension, full Euler space, {111}, one variant of fraction 0.1.
  auto running = start_program(TEXPOLE_EXE, "1\n1\n111\n1\n0.1\nY\n", dir.path(), options);
  int writer = -1;
  ASSERT_TRUE(reaches(running, [&] {
    writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    return writer >= 0;
  }));
  ASSERT_EQ(::write(writer, "10 20 30\n40 50 60 2\n", 20), 20);
  ::close(writer);
  const auto result = finish_program(running);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(list_files(dir.path()), (std::vector<std::string>{"ORIENTATIONS.TXT", "grains.fifo"}));
}

TEST(GrainInput, LineThatNeverEndsIsRefusedInBoundedMemory) {
  TempDir dir;
  // 256 MiB of address space is far more than the reader needs and far less than /dev/zero holds
  // (under AddressSanitizer, whose shadow memory needs far more address space, no limit).
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 262144; ";
#endif
  RunOptions options;
  options.arguments = {
      "-c", limit + "exec " + TEXPOLE_EXE + " --grains /dev/zero --threads 4 </dev/null"};
  const auto result = run_program("/bin/sh", "", dir.path(), options);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "texpole: /dev/zero:1: a line longer than 1048576 bytes\n");
  EXPECT_TRUE(list_files(dir.path()).empty());
}

// Special files as the list: each ends the run before any prompt with one line naming it, in
// bounded memory, and no file is created.
TEST(GrainInput, SpecialFilesEndWithOneLineNamingThem) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 262144; ";
#endif
  struct Case {
    const char* path;
    std::string err;  // the start of the one line
  };
  const Case cases[] = {
      {"/dev/null", "texpole: /dev/null: the file is empty\n"},
      {"/proc", "texpole: /proc: is a folder, not a list of orientations\n"},
      {"/dev/urandom", "texpole: /dev/urandom:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TempDir dir;
    RunOptions options;
    options.arguments = {
        "-c", limit + "exec " + TEXPOLE_EXE + " --grains " + c.path + " --threads 4 </dev/null"};
    const auto result = run_program("/bin/sh", "", dir.path(), options);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(starts_with(result.err, c.err)) << result.err;
    EXPECT_EQ(lines_of(result.err).size(), 1u) << result.err;
    EXPECT_TRUE(list_files(dir.path()).empty());
  }
}

}  // namespace
}  // namespace faults
