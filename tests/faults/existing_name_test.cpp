// An output name that exists already, as a file, a folder, a dangling symbolic link or a link to
// a file: the runtime's error, the thing under that name (and behind a link) untouched, and the
// files the program had created before it removed again.
#include <gtest/gtest.h>

#include <map>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::run_program;
using test_support::TempDir;
using test_support::write_file;

enum class Kind { file, folder, dangling_link, link_to_file };

struct Case {
  std::string name;
  const char* exe;
  std::string answers;
  std::string taken;  // the output name that exists
  Kind kind;
  std::vector<std::string> arguments;
};

// Puts the thing under the name; the target of a link is "elsewhere" in the same folder.
void occupy(const fs::path& dir, const std::string& name, Kind kind) {
  switch (kind) {
    case Kind::file:
      write_file(dir / name, "earlier\n");
      break;
    case Kind::folder:
      fs::create_directory(dir / name);
      write_file(dir / name / "inside", "earlier\n");
      break;
    case Kind::dangling_link:
      fs::create_symlink("elsewhere", dir / name);
      break;
    case Kind::link_to_file:
      write_file(dir / "elsewhere", "earlier\n");
      fs::create_symlink("elsewhere", dir / name);
      break;
  }
}

void expect_untouched(const fs::path& dir, const std::string& name, Kind kind) {
  switch (kind) {
    case Kind::file:
      EXPECT_EQ(read_file(dir / name), "earlier\n");
      break;
    case Kind::folder:
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / name)));
      EXPECT_EQ(read_file(dir / name / "inside"), "earlier\n");
      break;
    case Kind::dangling_link:
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / name)));
      EXPECT_EQ(fs::read_symlink(dir / name), "elsewhere");
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "elsewhere"))) << "written through";
      break;
    case Kind::link_to_file:
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / name)));
      EXPECT_EQ(read_file(dir / "elsewhere"), "earlier\n");
      break;
  }
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ExistingName : public ::testing::TestWithParam<Case> {};

TEST_P(ExistingName, IsNeverWrittenThroughOrReplaced) {
  const Case& c = GetParam();
  TempDir dir;
  occupy(dir.path(), c.taken, c.kind);
  const auto before = test_support::list_files(dir.path());
  test_support::RunOptions options;
  options.arguments = c.arguments;
  const auto result = run_program(c.exe, c.answers, dir.path(), options);

  EXPECT_EQ(result.status, 2);
  // The note of the folder check names the first name taken; then the runtime's error.
  const std::vector<std::string> err = lines_of(result.err);
  ASSERT_EQ(err.size(), 4u) << result.err;
  EXPECT_EQ(err[0].substr(0, err[0].find(':')), fs::path(c.exe).filename().string());
  EXPECT_NE(err[0].find(" " + c.taken + " is in this folder"), std::string::npos) << err[0];
  EXPECT_EQ(err[1], "open: 'new' file exists");
  EXPECT_EQ(err[2], "apparent state: file " + c.taken);
  expect_untouched(dir.path(), c.taken, c.kind);
  // The files created before it are removed again: the folder holds what it held.
  EXPECT_EQ(test_support::list_files(dir.path()), before);
}

std::vector<Case> cases() {
  // texpole meets the name in the middle of its 26 files: after the 13 pole-figure files,
  // "PHIS-MATRIX.TXT" and "PHIS-TWIN-01.TXT" to "-04" (18 files to remove); with
  // --orientations, ORIENTATIONS.TXT right after the 26.
  const struct {
    const char* name;
    const char* exe;
    std::string answers;
    const char* taken;
    std::vector<std::string> arguments;
  } programs[] = {
      {"texpole", TEXPOLE_EXE, texpole_answers(3), "PHIS-TWIN-05.TXT", {}},
      {"texpoleOrientations",
       TEXPOLE_EXE,
       texpole_answers(3),
       "ORIENTATIONS.TXT",
       {"--orientations"}},
      {"strainsweep", STRAINSWEEP_EXE, strainsweep_answers(3), "STRAIN-CUBE.TXT", {}},
      {"axisprobe", AXISPROBE_EXE, axisprobe_answers(3), "ALL-DIRECTION.TXT", {}},
  };
  const struct {
    const char* name;
    Kind kind;
  } kinds[] = {{"File", Kind::file},
               {"Folder", Kind::folder},
               {"DanglingLink", Kind::dangling_link},
               {"LinkToFile", Kind::link_to_file}};
  std::vector<Case> all;
  for (const auto& p : programs) {
    for (const auto& k : kinds) {
      all.push_back(
          Case{std::string(p.name) + k.name, p.exe, p.answers, p.taken, k.kind, p.arguments});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Programs, ExistingName, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& paramInfo) {
                           return paramInfo.param.name;
                         });

// A second run in the folder of a first, for another pole family: it stops at the first Euler
// file, and the folder's files and their bytes are as the first run left them.
TEST(ExistingName, ASecondRunLeavesTheFolderAsItWas) {
  TempDir dir;
  ASSERT_EQ(run_program(TEXPOLE_EXE, texpole_answers(3), dir.path()).status, 0);
  std::map<std::string, std::string> before;
  for (const std::string& name : test_support::list_files(dir.path())) {
    before[name] = read_file(dir / name);
  }
  std::string answers = texpole_answers(3);
  answers.replace(answers.find("\n100\n"), 5, "\n110\n");
  const auto second = run_program(TEXPOLE_EXE, answers, dir.path());
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(lines_of(second.err).at(2), "apparent state: file PHIS-MATRIX.TXT");
  std::map<std::string, std::string> after;
  for (const std::string& name : test_support::list_files(dir.path())) {
    after[name] = read_file(dir / name);
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace faults
