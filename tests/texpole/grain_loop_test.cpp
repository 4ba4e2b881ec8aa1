// texpole's run after the final "Y", end to end: the files it creates, their records, the
// report, and what an output name that exists already does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace texpole {
namespace {

using test_support::list_files;
using test_support::read_file;
using test_support::read_lines;
using test_support::run_program;
using test_support::TempDir;

// Deformation 1 (tension), then the texture, the scatter angle (textured only), the Euler
// space, the pole family, the grains, one variant with the given fraction, and "Y".
std::string answers(int texture, int euler, int family, int grains, const char* fraction = "1.0",
                    const char* angle = "10") {
  std::string text = "1\n" + std::to_string(texture) + "\n";
  // With texture 0 the angle argument is dropped: answers(0, 1, 110, 5) is 1, 0, 1, 110, 5, 1,
  // 1.0, Y, one to a line. An angle sent there would be read as the Euler-space answer and shift
  // each answer after it.
  if (texture != 0) text += std::string(angle) + "\n";
  text += std::to_string(euler) + "\n" + std::to_string(family) + "\n" + std::to_string(grains) +
          "\n1\n" + fraction + "\nY\n";
  return text;
}

// The 26 names of a complete run: a matrix file and 12 twin files named after the family, then the
// same 13 under PHIS, which carry no family and so are shared by runs of different families in one
// folder.
std::vector<std::string> file_set(int family) {
  std::vector<std::string> names;
  const std::string f = std::to_string(family);
  names.push_back(f + "-MATRIX.TXT");
  // Numbers are padded to two digits: 7 gives TWIN-07 and 12 gives TWIN-12.
  for (int n = 1; n <= 12; ++n)
    names.push_back(f + "-TWIN-" + (n < 10 ? "0" : "") + std::to_string(n) + ".TXT");
  names.push_back("PHIS-MATRIX.TXT");
  for (int n = 1; n <= 12; ++n)
    names.push_back("PHIS-TWIN-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".TXT");
  return names;
}

// Cuts the console output at the first run of five dashes, so the dialogue before the report stays
// out of the comparison. An empty string means that no report was printed.
std::string report_tail(const std::string& out) {
  const auto start = out.find("-----");
  return start == std::string::npos ? "" : out.substr(start);
}

TEST(TexpoleRun, FileSetAndRecordCounts) {
  TempDir dir;
  // One variant is asked for, yet all 12 twin files are expected with full records.
  const auto result = run_program(TEXPOLE_EXE, answers(0, 1, 110, 5), dir.path());
  ASSERT_EQ(result.status, 0) << result.err;
  auto expected = file_set(110);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(list_files(dir.path()), expected);
  for (const auto& name : file_set(110)) {
    const auto lines = read_lines(dir / name);
    const bool euler = name.rfind("PHIS", 0) == 0;
    // A PHIS file has one line a grain, so 5. A pole file has one line a pole: 5 grains times the
    // 12 signed {110} directions is 60.
    EXPECT_EQ(lines.size(), euler ? 5u : 60u) << name;
    for (const auto& line : lines)
      ASSERT_EQ(line.size(), euler ? 28u : 18u) << name << ": " << line;
  }
  // The first grain of a random run is the unrotated cube grain: Phi 0, phi1 and phi2 NaN.
  EXPECT_EQ(read_lines(dir / "PHIS-MATRIX.TXT")[0], "  0.0000       NaN       NaN");
}

TEST(TexpoleRun, OneCubeGrainReportAndPoints) {
  TempDir dir;
  const auto result = run_program(TEXPOLE_EXE, answers(1, 1, 100, 1, "1.0", "0"), dir.path());
  ASSERT_EQ(result.status, 0) << result.err;
  // MAGF is the length of the bracketed vector, and the elongation agrees with ln(MAGF / MAGA):
  // the first block has sqrt(1.1667^2 + 0.3333^2 + 0.1667^2) = 1.2247, and ln 1.2247 = 0.2027.
  EXPECT_EQ(report_tail(result.out),
            "--------------------------------------------------\n"
            "net P:[      1.1667      0.3333     -0.1667] MAGF=      1.2247 MAGA=      1.0000\n"
            "the total elongation for the polycrystal is:  0.2027\n"
            "--------------------------------------------------\n"
            "net P:[     -0.1667      0.6667      0.1667] MAGF=      0.7071 MAGA=      1.0000\n"
            "the total elongation for the polycrystal is: -0.3466\n"
            "--------------------------------------------------\n"
            "net P:[     -0.1667     -0.3333      1.1667] MAGF=      1.2247 MAGA=      1.0000\n"
            "the total elongation for the polycrystal is:  0.2027\n");
  // The six signed {100} directions of one grain. The two along the projection axis both land on
  // the centre, and both are kept as records.
  EXPECT_EQ(read_file(dir / "100-MATRIX.TXT"),
            "  1.0000    0.0000\n"
            "  0.0000   -1.0000\n"
            "  0.0000    0.0000\n"
            " -1.0000    0.0000\n"
            "  0.0000    1.0000\n"
            "  0.0000    0.0000\n");
}

TEST(TexpoleRun, EulerOutputChoices) {
  {
    TempDir dir;  // any answer but 1 and 2: the Euler files exist and stay empty
    ASSERT_EQ(run_program(TEXPOLE_EXE, answers(0, 3, 100, 4), dir.path()).status, 0);
    for (const auto& name : file_set(100)) {
      // Pole files do not depend on the Euler answer: 4 grains times 6 {100} directions is 24
      // lines.
      EXPECT_EQ(read_lines(dir / name).size(), name.rfind("PHIS", 0) == 0 ? 0u : 24u) << name;
    }
  }
  {
    TempDir dir;  // the 45 section of a Goss run keeps the unrotated first grain
    ASSERT_EQ(run_program(TEXPOLE_EXE, answers(2, 2, 111, 40), dir.path()).status, 0);
    const auto lines = read_lines(dir / "PHIS-MATRIX.TXT");
    ASSERT_FALSE(lines.empty());
    // Fewer lines than the 40 grains shows that the section leaves grains out instead of writing a
    // record for each.
    EXPECT_LT(lines.size(), 40u);
    EXPECT_EQ(lines[0], " 89.9998   89.9998   44.9999");
    for (const auto& name : file_set(111)) {
      if (name.rfind("PHIS", 0) != 0) continue;
      for (const auto& line : read_lines(dir / name)) {
        // An Euler line is 28 characters, fields of 8, 10 and 10, so column 20 starts the last 8
        // characters, the phi2 value. A NaN there would fail the range check too.
        const double phi2 = std::stod(line.substr(20));
        EXPECT_TRUE(phi2 >= 40.0 && phi2 <= 45.0) << name << ": " << line;
      }
    }
  }
}

TEST(TexpoleRun, NoGrainLeavesEmptyFilesAndReportsNaN) {
  TempDir dir;
  const auto result = run_program(TEXPOLE_EXE, answers(0, 1, 100, 0), dir.path());
  ASSERT_EQ(result.status, 0) << result.err;
  for (const auto& name : file_set(100)) EXPECT_EQ(read_file(dir / name), "") << name;
  // With no grain the sums and MAGA stay 0, and the ratio 0/0 makes the elongation NaN. The three
  // blocks are then identical.
  const std::string block =
      "--------------------------------------------------\n"
      "net P:[      0.0000      0.0000      0.0000] MAGF=      0.0000 MAGA=      0.0000\n"
      "the total elongation for the polycrystal is:     NaN\n";
  EXPECT_EQ(report_tail(result.out), block + block + block);
}

TEST(TexpoleRun, ExistingOutputNameEndsTheRunThere) {
  {
    TempDir dir;
    test_support::write_file(dir / "100-MATRIX.TXT", "mine\n");
    const auto result = run_program(TEXPOLE_EXE, answers(0, 1, 100, 5), dir.path());
    EXPECT_EQ(result.status, 2);
    // The folder is checked before the first question, and the run stops at the name.
    EXPECT_EQ(result.err,
              "texpole: 100-MATRIX.TXT is in this folder: the run stops if it comes to create that "
              "name (run it in a fresh folder or give --output-dir)\n"
              "open: 'new' file exists\napparent state: file 100-MATRIX.TXT\nlately reading\n");
    // The refused run leaves no file of its own. A leftover PHIS file would stop the family 110
    // run below, which uses the same folder.
    EXPECT_EQ(list_files(dir.path()), std::vector<std::string>{"100-MATRIX.TXT"});
    EXPECT_EQ(read_file(dir / "100-MATRIX.TXT"), "mine\n");
    // Another family does not use the name.
    EXPECT_EQ(run_program(TEXPOLE_EXE, answers(0, 1, 110, 5), dir.path()).status, 0);
  }
  {
    TempDir dir;
    test_support::write_file(dir / "PHIS-MATRIX.TXT", "mine\n");
    const auto result = run_program(TEXPOLE_EXE, answers(0, 1, 111, 5), dir.path());
    EXPECT_EQ(result.status, 2);
    // The run ends while creating its files, before any report.
    EXPECT_EQ(report_tail(result.out), "");
    // The 13 pole-figure files created before the name are removed again.
    EXPECT_EQ(list_files(dir.path()), std::vector<std::string>{"PHIS-MATRIX.TXT"});
    // The removal must spare the file that was there before the run.
    EXPECT_EQ(read_file(dir / "PHIS-MATRIX.TXT"), "mine\n");
  }
}

TEST(TexpoleRun, SameAnswersGiveTheSameFiles) {
  // Two folders are needed, since a second run in the first would stop at the existing names.
  TempDir first, second;
  // A 15-degree scatter over 50 grains makes the files depend on the random draws, so equal files
  // show that the draws repeat from run to run.
  const std::string script = answers(8, 1, 110, 50, "0.3", "15");
  const auto a = run_program(TEXPOLE_EXE, script, first.path());
  const auto b = run_program(TEXPOLE_EXE, script, second.path());
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  for (const auto& name : file_set(110)) {
    EXPECT_EQ(read_file(first / name), read_file(second / name)) << name;
  }
}

}  // namespace
}  // namespace texpole
