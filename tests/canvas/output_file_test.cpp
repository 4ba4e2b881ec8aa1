// Outputs written all or none: with --force and two outputs, an output that cannot be put in
// place gives the ones placed before it their old files back, and no temporary name is left.
#include "canvas/output_file.h"

#include <gtest/gtest.h>

#include "fixture_files.h"
#include "runtime/plot_error.h"

namespace {

using twinplot_test::FixtureFolder;

std::vector<std::string> temporaries(const FixtureFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(canvas::kTemporaryMark) != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(OutputFiles, ASecondOutputThatCannotBePlacedPutsTheFirstOldFileBack) {
  FixtureFolder folder;
  folder.write("a.svg", {"old picture"});
  folder.write("a.txt", {"old data"});
  const std::vector<canvas::OutputFile> outputs = {{folder / "a.svg", "new picture\n"},
                                                   {folder / "a.txt", "new data\n"}};
  // After the picture is in place, its data's name becomes a folder that a file cannot replace.
  const auto block_the_data = [&](std::size_t k) {
    if (k != 1) return;
    std::filesystem::remove(folder / "a.txt");
    std::filesystem::create_directory(folder / "a.txt");
    folder.write("a.txt/inside", {"x"});
  };
  try {
    canvas::write_output_files(outputs, true, block_the_data);
    ADD_FAILURE() << "no error";
  } catch (const runtime::PlotError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write " + (folder / "a.txt").string() + ": Is a directory");
  }
  EXPECT_EQ(folder.read("a.svg"), "old picture\n");
  EXPECT_TRUE(temporaries(folder).empty());

  // Placed whole: the new files, and no second name of the old ones left behind.
  std::filesystem::remove_all(folder / "a.txt");
  folder.write("a.txt", {"old data"});
  canvas::write_output_files(outputs, true);
  EXPECT_EQ(folder.read("a.svg"), "new picture\n");
  EXPECT_EQ(folder.read("a.txt"), "new data\n");
  EXPECT_TRUE(temporaries(folder).empty());
}

}  // namespace
