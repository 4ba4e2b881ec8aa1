// Every picture of a run large enough for many blocks of the streaming reader is the same on 1
// and on 4 threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "twinplot/run.h"

namespace {

using twinplot_test::FixtureFolder;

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
