// Output files created new, the open rules, and records reaching the file.
#include "runtime/channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/fatal_error.h"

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
      return error.what + " / " + error.where;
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
    EXPECT_EQ(error.what, "write: can't write file");
    EXPECT_EQ(error.where, "standard output");
  }
  channel.close_quietly();
  close(fds[1]);
}

}  // namespace
}  // namespace runtime
