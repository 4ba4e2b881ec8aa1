// Every picture of a run large enough for many blocks of the streaming reader is the same on 1
// and on 4 threads, and on the calling thread alone when no worker thread can start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "orientation_fixtures.h"
#include "twinplot/run.h"
#include "twinplot_runs.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::Outcome;

// 20000 grains: ORIENTATIONS.TXT of 18 MB, pole files of 3 MB, Euler-angle files of 0.6 MB,
// many blocks each. PNG, as cairo numbers the parts of an SVG by a count that runs on within a
// process.
TEST(TwinplotRecordStream, EveryPictureIsTheSameOnOneAndOnFourThreads) {
  FixtureFolder folder;
  // tension, Copper, scatter 10, full Euler space, {111}, 20000 grains, three variants.
  folder.write("answers.txt", {"1", "4", "10", "1", "111", "20000", "3", "0.1", "0.1", "0.1", "Y"});
  const std::string command = "cd '" + folder.path().string() +
                              "' && '" TEXPOLE_PROGRAM
                              "' --orientations <answers.txt >console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("console.txt");
  const std::vector<std::vector<std::string>> pictures = {
      {"poles"},
      {"section"},
      {"section45"},
      {"density", "--family", "111"},
      {"density", "--family", "110", "--twins"}};
  for (const auto& picture : pictures) {
    std::string drawn[2];
    for (int k = 0; k < 2; ++k) {
      std::vector<std::string> args = picture;
      const std::string name =
          picture.front() + std::to_string(picture.size()) + "-" + std::to_string(k) + ".png";
      args.insert(args.end(), {folder.path().string(), "--threads", k == 0 ? "1" : "4", "-o",
                               (folder / name).string()});
      std::ostringstream out, err;
      ASSERT_EQ(twinplot::run_twinplot(args, out, err), 0) << err.str();
      EXPECT_EQ(err.str(), "");
      drawn[k] = folder.read(name);
    }
    EXPECT_TRUE(drawn[0] == drawn[1]) << picture.front();
  }
}

}  // namespace

namespace {

// No worker thread starts (each one's stack, sized from a stack limit of a terabyte, finds no
// memory): the texture pictures are drawn on the calling thread alone, the same bytes as on one
// thread, and the run does not fail.
TEST(TwinplotThreads, NoWorkerThreadStartsAndThePicturesAreTheSame) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer cannot map its own memory beside a stack limit of a terabyte";
#endif
  FixtureFolder folder;
  std::mt19937 engine(11);
  std::vector<twinplot_test::FixtureRow> rows;
  for (int grain = 1; grain <= 300; ++grain) {
    rows.push_back({grain, 0, 1.0, twinplot_test::random_orientation(engine)});
  }
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
  for (const std::string picture : {"odf", "ipf", "density", "components"}) {
    SCOPED_TRACE(picture);
    const Outcome one = twinplot_test::run_in(folder, picture + " --threads 1 -o one.png --force");
    ASSERT_EQ(one.status, 0) << one.err;
    const Outcome starved = twinplot_test::run_in(
        folder, picture + " --threads 4 -o four.png --force", "ulimit -s 1073741824;");
    EXPECT_EQ(starved.status, 0) << starved.err;
    EXPECT_EQ(starved.err, "");
    std::string expected = one.out;
    expected.replace(expected.find("one.png"), 7, "four.png");
    EXPECT_EQ(starved.out, expected);
    EXPECT_TRUE(folder.read("one.png") == folder.read("four.png"));
  }
}

}  // namespace
