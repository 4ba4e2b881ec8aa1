// The twinplot program as a user runs it: default output names in the current folder, an
// existing picture never replaced without --force, errors on stderr with exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "fixture_files.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::strain_record;
using twinplot_test::triple_record;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs twinplot with the given arguments (shell words) in folder.
Outcome run_in(const FixtureFolder& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder.path().string() + "' && '" TWINPLOT_PROGRAM "' " +
                              arguments + " >.stdout 2>.stderr";
  const int raw = std::system(command.c_str());
  Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, folder.read(".stdout"),
                  folder.read(".stderr")};
  return outcome;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TwinplotCommand, WritesTheDefaultNameAndNeverReplacesWithoutForce) {
  FixtureFolder folder;
  folder.write("STRAIN-CUBE.TXT", {strain_record(0, 0.2027, -0.3466, 0.2027)});

  Outcome first = run_in(folder, "sweep STRAIN-CUBE.TXT");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(first.err.empty());
  const std::string picture = folder.read("sweep.svg");
  EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
  EXPECT_TRUE(contains(picture, "</svg>"));

  folder.write("sweep.svg", {"a picture the user keeps"});
  Outcome again = run_in(folder, "sweep STRAIN-CUBE.TXT");
  EXPECT_EQ(again.status, 2);
  EXPECT_TRUE(contains(again.err, "twinplot: sweep.svg exists and is kept")) << again.err;
  EXPECT_EQ(folder.read("sweep.svg"), "a picture the user keeps\n");

  EXPECT_EQ(run_in(folder, "sweep STRAIN-CUBE.TXT -o other.svg").status, 0);
  EXPECT_EQ(folder.read("other.svg"), picture) << "the same input gives the same text";
  EXPECT_EQ(run_in(folder, "sweep --force STRAIN-CUBE.TXT").status, 0);
  EXPECT_EQ(folder.read("sweep.svg"), picture);
}

TEST(TwinplotCommand, InputErrorsNameFileAndLineAndCreateNothing) {
  FixtureFolder folder;
  Outcome missing = run_in(folder, "surface");
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(contains(missing.err, "twinplot: cannot read ALL-DIRECTION.TXT: no such file"))
      << missing.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "surface.svg"));

  folder.write("ALL-DIRECTION.TXT", {triple_record(0.1, 0.2, 0.3), "the true strain is:"});
  Outcome bad = run_in(folder, "surface");
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(contains(bad.err, "ALL-DIRECTION.TXT:2: 'the' is not a number")) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "surface.svg"));

  Outcome section = run_in(folder, "section");
  EXPECT_EQ(section.status, 2);
  EXPECT_TRUE(contains(section.err, "PHIS-MATRIX.TXT: no such file")) << section.err;

  Outcome usage = run_in(folder, "poles --variant 14");
  EXPECT_EQ(usage.status, 2);
  EXPECT_TRUE(contains(usage.err, "--variant must be a rank from 1 to 12")) << usage.err;
}

TEST(TwinplotCommand, HelpGoesToStandardOutput) {
  FixtureFolder folder;
  Outcome help = run_in(folder, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(contains(help.out, "twinplot poles [DIR]"));
  EXPECT_TRUE(contains(help.out, "poles.svg"));
  EXPECT_TRUE(help.err.empty());
}

}  // namespace
