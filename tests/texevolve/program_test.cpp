// texevolve as a program: the command lines it refuses, the files it never replaces, the same
// bytes on every thread count, the folders of --every, and its own file read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

using test_support::read_file;
using test_support::RunResult;
using test_support::TempDir;

// Runs the program with dir as its working folder and an empty standard input, so relative file
// names in the arguments and the files it writes by default belong to dir.
RunResult texevolve(const std::filesystem::path& dir, std::vector<std::string> arguments) {
  test_support::RunOptions options;
  options.arguments = std::move(arguments);
  return test_support::run_program(TEXEVOLVE_EXE, "", dir, options);
}

TEST(TexevolveProgram, RefusesCommandLinesItCannotRun) {
  // The message is a fragment looked for anywhere in the error output, so the wording around it
  // may change without failing the test.
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Each row should break one rule and be valid otherwise, or another refusal could come first and
  // hide the one meant. In the fourth row, for example, the texture is complete and only the
  // strain 3.5 lies outside 0 to 3.
  const Case cases[] = {
      {{"--strain", "1"}, "give the texture"},
      {{"--random", "10", "--texture", "cube", "--count", "3", "--strain", "1"}, "one texture"},
      {{"--random", "10"}, "give the strain"},
      {{"--random", "10", "--strain", "3.5"}, "--strain takes a number from 0 to 3"},
      {{"--texture", "steel", "--count", "3", "--strain", "1"}, "--texture takes one of random"},
      {{"--random", "10", "--scatter", "5", "--strain", "1"}, "--scatter is an option of"},
      {{"--random", "10", "--radians", "--strain", "1"}, "--radians is an option of --grains"},
      {{"--random", "10", "--strain", "1", "--loading", "torsion"}, "--loading takes"},
      {{"--random", "10", "--strain", "1", "--ptr", "0.3"}, "--ptr takes A1,A2"},
      {{"--random", "10", "--strain", "1", "--no-twinning", "--twin-ratio", "2"}, "--no-twinning"},
      {{"--random", "10", "--strain", "1", "--every", "0.015"}, "not a whole number of steps"},
      {{"--random", "10", "--strain", "1", "--rate-exponent", "0.5"}, "--rate-exponent takes"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case makes the listing below meaningful: any file found there was
    // left by this refused run. The runner's own input and output files lie beside the folder and
    // do not show up in it.
    TempDir dir;
    const RunResult run = texevolve(dir.path(), c.arguments);
    // Status 2 is the program's own refusal. It differs from the runner's 125 to 127 for a failed
    // start and from 128 and above for a signal.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(test_support::list_files(dir.path()).empty()) << c.message;
  }
  // A grain file that does not exist is refused with the same status, and the message must name
  // it.
  TempDir dir;
  const RunResult missing = texevolve(dir.path(), {"--grains", "none.txt", "--strain", "1"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

TEST(TexevolveProgram, NeverReplacesAFile) {
  TempDir dir;
  test_support::write_file(dir / "EVOLUTION.TXT", "mine\n");
  const RunResult run = texevolve(dir.path(), {"--random", "5", "--strain", "0.1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("EVOLUTION.TXT exists"), std::string::npos) << run.err;
  EXPECT_EQ(read_file(dir / "EVOLUTION.TXT"), "mine\n");
  // Only EVOLUTION.TXT was in the way, yet ORIENTATIONS.TXT must be absent too: the check has to
  // come before anything is written.
  EXPECT_EQ(test_support::list_files(dir.path()), std::vector<std::string>{"EVOLUTION.TXT"});
}

// The rows whose variant field (characters 9 to 11) is 1: the reoriented grains.
int reoriented_rows(const std::string& text) {
  int count = 0;
  // Steps from line start to line start. The text must end with a line end, so that the last step
  // lands on its size and ends the loop.
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    // Offset 8 is character 9. The whole three-character field is compared, so a variant 11,
    // printed as " 11", does not count.
    if (text[at] != '#' && text.compare(at + 8, 3, "  1") == 0) ++count;
  }
  return count;
}

TEST(TexevolveProgram, OutputDirTakesTheFilesAndIsCheckedFirst) {
  TempDir dir;
  test_support::write_file(dir / "list.txt", "10 20 30\n");
  // The folder out does not exist yet, so the program has to create it. The list is still looked
  // up in the working folder, not in out.
  ASSERT_EQ(
      texevolve(dir.path(), {"--grains", "list.txt", "--strain", "0.02", "--output-dir", "out"})
          .status,
      0);
  EXPECT_EQ(test_support::list_files(dir / "out"),
            (std::vector<std::string>{"EVOLUTION.TXT", "ORIENTATIONS.TXT"}));
  // The same command again now meets its own files, and the message must give the path with the
  // folder in front.
  const RunResult again =
      texevolve(dir.path(), {"--grains", "list.txt", "--strain", "0.02", "--output-dir", "out"});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("out/ORIENTATIONS.TXT exists"), std::string::npos) << again.err;
}

TEST(TexevolveProgram, SameBytesOnEveryThreadCount) {
  // Rolling with twinning: the reorientation runs after every step.
  std::string orientations, evolution;
  for (const char* threads : {"1", "3", "8"}) {
    TempDir dir;
    const RunResult run = texevolve(dir.path(), {"--random", "700", "--loading", "plane-strain",
                                                 "--strain", "0.4", "--threads", threads});
    ASSERT_EQ(run.status, 0) << run.err;
    // The first pass, with one thread, has nothing to compare with and becomes the reference for 3
    // and 8 threads.
    if (orientations.empty()) {
      orientations = read_file(dir / "ORIENTATIONS.TXT");
      evolution = read_file(dir / "EVOLUTION.TXT");
      // Guards the test itself: equal bytes would say little about the reorientation if hardly any
      // grain had been reoriented.
      EXPECT_GT(reoriented_rows(orientations), 10);
      continue;
    }
    EXPECT_EQ(read_file(dir / "ORIENTATIONS.TXT"), orientations) << threads;
    EXPECT_EQ(read_file(dir / "EVOLUTION.TXT"), evolution) << threads;
  }
}

// The file's rows, without its '#' header.
std::string rows_of(const std::string& text) {
  // The line end is kept with each row: "# h\n1 2\n" gives "1 2\n". As in reoriented_rows, the
  // text must end with a line end for the loop to finish.
  std::string rows;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (text[at] != '#') rows += text.substr(at, end + 1 - at);
    at = end + 1;
  }
  return rows;
}

TEST(TexevolveProgram, EveryWritesTheStateOfEachStrainPassed) {
  TempDir dir;
  const RunResult run =
      texevolve(dir.path(), {"--texture", "copper", "--scatter", "10", "--count", "50", "--strain",
                             "0.2", "--every", "0.1", "--loading", "shear"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A separate run that stops at 0.1 is the reference for the state written halfway. Neither run
  // names a seed, so both must draw the same grains by default.
  TempDir shorter;
  ASSERT_EQ(texevolve(shorter.path(), {"--texture", "copper", "--scatter", "10", "--count", "50",
                                       "--strain", "0.1", "--loading", "shear"})
                .status,
            0);
  const std::string middle = read_file(dir / "strain-0.1" / "ORIENTATIONS.TXT");
  EXPECT_NE(middle.find("# run: strain = 0.1\n"), std::string::npos);
  // Only the rows are compared, because the header records the run's own settings, such as its
  // strain.
  EXPECT_EQ(rows_of(middle), rows_of(read_file(shorter / "ORIENTATIONS.TXT")));
  // The last folder repeats the final state, which is also written to the working folder.
  EXPECT_EQ(rows_of(read_file(dir / "strain-0.2" / "ORIENTATIONS.TXT")),
            rows_of(read_file(dir / "ORIENTATIONS.TXT")));
}

TEST(TexevolveProgram, ReadsAColumnTableInItsFrame) {
  // A table in radians with named columns, its file's y axis RD: the options of --grains.
  TempDir dir;
  // The angles are picked by column name, so they need not come first. All three are zero and the
  // strain is 0, so the 270 degrees expected below come from --rd alone.
  test_support::write_file(dir / "table.txt", "x y a b c\n0 0 0 0 0\n");
  ASSERT_EQ(texevolve(dir.path(), {"--grains", "table.txt", "--columns", "a,b,c", "--radians",
                                   "--rd", "y", "--strain", "0"})
                .status,
            0);
  // The cube crystal with RD along the file's y: turned 90 degrees about ND, (270, 0, 0).
  EXPECT_NE(read_file(dir / "ORIENTATIONS.TXT")
                .find("       1  0  0   0.000000  1.000000 270.000000   0.000000   0.000000\n"),
            std::string::npos)
      << read_file(dir / "ORIENTATIONS.TXT");
}

TEST(TexevolveProgram, ReadsItsOwnFileBackWithTheWeights) {
  TempDir dir;
  test_support::write_file(dir / "list.txt", "10 20 30 3\n40 50 60 1\n");
  ASSERT_EQ(texevolve(dir.path(), {"--grains", "list.txt", "--strain", "0"}).status, 0);
  const std::string first = read_file(dir / "ORIENTATIONS.TXT");
  // Weights 3 and 1 become 1.5 and 0.5 (they sum to the number of grains).
  EXPECT_NE(first.find("       1  0  0   0.000000  1.500000  10.000000  20.000000  30.000000\n"),
            std::string::npos)
      << first;
  // A subfolder is needed because the program refuses to replace the ORIENTATIONS.TXT it is about
  // to read. The weights 1.5 and 0.5 already sum to 2, the number of grains, so reading them back
  // must not change them.
  std::filesystem::create_directory(dir / "again");
  ASSERT_EQ(texevolve(dir / "again", {"--grains", "../ORIENTATIONS.TXT", "--strain", "0"}).status,
            0);
  EXPECT_EQ(rows_of(read_file(dir / "again" / "ORIENTATIONS.TXT")), rows_of(first));
}

// The angle columns (phi1 Phi phi2) of the rows of variant 0.
std::vector<std::string> grain_angles(const std::string& text) {
  std::vector<std::string> angles;
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    const std::size_t end = text.find('\n', at);
    if (text[at] == '#' || text.compare(at + 8, 3, "  0") != 0) continue;
    // The angles are the last three fields of the row, 11 characters each. They stay text, so the
    // comparison is exact to the last printed digit.
    angles.push_back(text.substr(end - 33, 33));
  }
  return angles;
}

TEST(TexevolveProgram, DrawsTheGrainsOfTexpole) {
  // Brass (a selecting draw per grain), scattered, seed 11: texpole's grains, angle for angle.
  TempDir dir;
  test_support::RunOptions options;
  options.arguments = {"--orientations-only", "--seed", "11"};
  // The answers 3, 10 and 40 are the brass texture, the scatter angle and the number of grains,
  // which texevolve gets as options below.
  ASSERT_EQ(test_support::run_program(TEXPOLE_EXE, "1\n3\n10\n1\n111\n40\n1\n0.1\nY\n", dir.path(),
                                      options)
                .status,
            0);
  TempDir evolved;
  // Strain 0 leaves the grains as drawn, so the angles written are those of the draw.
  ASSERT_EQ(texevolve(evolved.path(), {"--texture", "brass", "--scatter", "10", "--count", "40",
                                       "--seed", "11", "--strain", "0"})
                .status,
            0);
  const std::vector<std::string> drawn = grain_angles(read_file(dir / "ORIENTATIONS.TXT"));
  // Without this check, two empty lists would pass as equal.
  ASSERT_EQ(drawn.size(), 40u);
  EXPECT_EQ(grain_angles(read_file(evolved / "ORIENTATIONS.TXT")), drawn);
}

}  // namespace
