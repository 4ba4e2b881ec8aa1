// The outputs when the system fails twinplot: a full disk keeps the old picture and leaves no
// temporary file; a stop signal during --force leaves the old picture or the new one whole,
// never a part of one, and no temporary file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "canvas/output_file.h"
#include "fixture_files.h"
#include "orientation_fixtures.h"
#include "tests/support/program_runner.h"
#include "tests/support/small_disk.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::FixtureRow;

// Two rows a grain, 0.8 matrix and 0.2 twin. The fixed seed gives the same text for the same
// number of grains.
std::string orientations(int grains) {
  std::mt19937 engine(3);
  std::vector<FixtureRow> rows;
  for (int grain = 1; grain <= grains; ++grain) {
    const kernel::Mat3 g = twinplot_test::random_orientation(engine);
    rows.push_back({grain, 0, 0.8, g});
    rows.push_back({grain, 1, 0.2, twinplot_test::twin_of(g, {{1, 1, 1}})});
  }
  return twinplot_test::orientations_text(rows);
}

// Looks for the mark anywhere in a file name, in the directory itself and not in its
// subdirectories.
bool has_temporary(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().find(canvas::kTemporaryMark) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(TwinplotOutputFault, AFullDiskKeepsTheOldPictureAndNoTemporaryFile) {
  // The disk holds 64 KiB. The input lives in a folder of its own, so only the old picture and
  // what the program writes take up this space.
  test_support::SmallDisk disk(64 << 10);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  FixtureFolder input;
  input.write("ORIENTATIONS.TXT", {orientations(200)});
  test_support::write_file(disk / "odf.svg", "the old picture\n");
  test_support::RunOptions options;
  // With --force the program may replace the existing picture, so the run gets as far as writing.
  options.arguments = {"odf", input.path().string(), "--force", "-o", (disk / "odf.svg").string()};
  const auto result = test_support::run_program(TWINPLOT_PROGRAM, "", disk.path(), options);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("twinplot: cannot write " + (disk / "odf.svg").string()),
            std::string::npos)
      << result.err;
  EXPECT_EQ(test_support::read_file(disk / "odf.svg"), "the old picture\n");
  EXPECT_FALSE(has_temporary(disk.path()));
}

// SIGTERM, SIGINT or SIGHUP at any moment of a run that replaces its picture and its data.
TEST(TwinplotOutputFault, AStopSignalLeavesTheOldOutputsOrTheNewOnesWhole) {
  FixtureFolder folder;
  folder.write("ORIENTATIONS.TXT", {orientations(3000)});
  const std::vector<std::string> arguments = {
      "odf", folder.path().string(), "--force", "-o", "o.svg", "--data", "o.txt"};
  FixtureFolder work;
  test_support::RunOptions options;
  options.arguments = arguments;
  // An undisturbed run gives the reference: later outputs are compared with it byte for byte,
  // which relies on equal input giving equal files.
  const auto whole = test_support::run_program(TWINPLOT_PROGRAM, "", work.path(), options);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string newPicture = work.read("o.svg"), newData = work.read("o.txt");
  std::mt19937 engine(11);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (int k = 0; k < 30; ++k) {
    // Both outputs are put back before each run; otherwise the new files of a finished run would
    // hide what the next one does.
    test_support::write_file(work / "o.svg", "old picture\n");
    test_support::write_file(work / "o.txt", "old data\n");
    auto running = test_support::start_program(TWINPLOT_PROGRAM, "", work.path(), options);
    // A wait of 0 to just under 0.4 s, so the signals land at different stages. A run may finish
    // first, which is why its status is only traced and not checked.
    std::this_thread::sleep_for(std::chrono::microseconds(engine() % 400000));
    ::kill(running.pid, signals[k % 3]);
    // The program has to be over before its files are read, or they could still change between the
    // checks.
    const auto result = test_support::finish_program(running);
    const std::string picture = work.read("o.svg"), data = work.read("o.txt");
    SCOPED_TRACE("run " + std::to_string(k) + ", status " + std::to_string(result.status));
    EXPECT_TRUE(picture == "old picture\n" || picture == newPicture);
    EXPECT_TRUE(data == "old data\n" || data == newData);
    // Each file being whole is not enough: an old picture beside new data would pass the two
    // checks above.
    EXPECT_EQ(picture == newPicture, data == newData) << "one output replaced, not the other";
    EXPECT_FALSE(has_temporary(work.path()));
  }
}

}  // namespace
