// Output files created new, the open rules, and records reaching the file.
#include "runtime/channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"
#include "tests/support/program_runner.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/channel_test_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string open_error(Channel& channel, const std::string& name) {
    try {
      channel.open_new((dir_ / name).string());
    } catch (const FatalError& error) {
      return error.message() + " / " + error.where;
    }
    return "opened";
  }
  fs::path dir_;
};

TEST_F(ChannelTest, WritesRecordsAndClosesOnDemand) {
  const Format point("(F8.4,2X,F8.4)");
  Channel file;
  file.open_new((dir_ / "A.TXT").string());
  for (int i = 0; i < 10000; ++i) file.write(point, {0.5, -0.25});  // several buffers
  file.say("text");
  file.close();
  const std::string text = read("A.TXT");
  EXPECT_EQ(text.size(), 10000u * 19u + 6u);
  EXPECT_EQ(text.substr(0, 19), "  0.5000   -0.2500\n");
  EXPECT_EQ(text.substr(text.size() - 6), " text\n");
}

TEST_F(ChannelTest, OpensOnlyNewNames) {
  std::ofstream(dir_ / "FILE.TXT") << "kept\n";
  fs::create_directory(dir_ / "DIR.TXT");
  fs::create_symlink(dir_ / "nowhere", dir_ / "LINK.TXT");
  Channel channel;
  for (const char* name : {"FILE.TXT", "DIR.TXT", "LINK.TXT"}) {
    EXPECT_EQ(open_error(channel, name),
              "open: 'new' file exists / file " + (dir_ / name).string());
  }
  EXPECT_EQ(read("FILE.TXT"), "kept\n");
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));  // nothing written through the link
}

TEST_F(ChannelTest, SameNameKeepsTheFileAnotherNameClosesIt) {
  const Format value("(F4.1)");
  Channel channel;
  const std::string first = (dir_ / "ONE.TXT").string();
  channel.open_new(first);
  channel.write(value, {1.0});
  channel.open_new(first);  // already open: nothing happens, the record stays buffered
  channel.write(value, {2.0});
  channel.open_new((dir_ / "TWO.TXT").string());
  channel.write(value, {3.0});
  EXPECT_EQ(read("ONE.TXT"), " 1.0\n 2.0\n");
  channel.close();
  EXPECT_EQ(read("TWO.TXT"), " 3.0\n");
}

TEST(ChannelCapture, ListDirectedRecords) {
  std::string out;
  Channel console;
  Channel::capture(console, &out, "standard output");
  console.say("  SLECT DEFORMATION TYPE:");
  console.say("");
  console.flush();
  EXPECT_EQ(out, "   SLECT DEFORMATION TYPE:\n \n");
}

TEST(ChannelFailure, FailedWriteIsFatalAndNamesTheOutput) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);  // nobody reads: the write fails with EPIPE
  signal(SIGPIPE, SIG_IGN);
  Channel channel;
  Channel::attach(channel, fds[1], "standard output");
  channel.say("lost");
  try {
    channel.flush();
    FAIL() << "no error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message(), "write: can't write file");
    EXPECT_EQ(error.where, "standard output");
  }
  channel.close_quietly();
  close(fds[1]);
}

// A pipe that nobody reads, full before the test writes, stands for a stalled reader (a pipe,
// a terminal) or a stalled file system. Once a stop signal has arrived the flush gives up on it
// with Interrupted, whether the signal broke off the blocked write or came before the write; if
// it does not, the pipe is drained after 10 s so that the test fails instead of hanging.
struct StalledWriteCase {
  int signal;
  bool signalFirst;  // the signal before the flush (no write blocked when it comes)
};

class StalledWrite : public ::testing::TestWithParam<StalledWriteCase> {};

TEST_P(StalledWrite, AStopSignalEndsTheWriteWithInterrupted) {
  const StalledWriteCase& c = GetParam();
  install_signal_handlers();
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  test_support::fill_pipe(ends[1]);
  Channel channel;
  Channel::attach(channel, ends[1], "standard output");
  channel.say("one record too many");

  std::atomic<bool> flushed{false};
  const pthread_t writer = pthread_self();
  if (c.signalFirst) std::raise(c.signal);
  std::thread helper([&] {
    if (!c.signalFirst) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      pthread_kill(writer, c.signal);  // to the thread blocked in write()
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flushed && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char sink[4096];
    while (!flushed && read(ends[0], sink, sizeof sink) > 0) {
    }
  });
  int stoppedBy = 0;
  try {
    channel.flush();
  } catch (const Interrupted& stop) {
    stoppedBy = stop.signal;
  }
  channel.close_quietly();  // writes nothing more: it must not block either
  flushed = true;
  close(ends[1]);  // a helper still draining sees the end
  helper.join();
  close(ends[0]);
  clear_interrupt();
  EXPECT_EQ(stoppedBy, c.signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledWrite,
                         ::testing::Values(StalledWriteCase{SIGINT, false},
                                           StalledWriteCase{SIGTERM, false},
                                           StalledWriteCase{SIGHUP, true}));

}  // namespace
}  // namespace runtime
