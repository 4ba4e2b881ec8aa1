// Runs made for scripts, end to end: the refused and misread answers said on standard error
// with their line and question, --strict ending the run at the first, the folder checked before
// the first question, --output-dir, --quiet, and the named parameters that the dialogue would
// refuse, each a usage error before anything is made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::list_files;
using test_support::run_program;
using test_support::TempDir;
using test_support::write_file;

// The Copper answers of examples/, one answer a line; line n (from 1) replaced by `answer`.
std::string copper_with(std::size_t line, const std::string& answer) {
  const std::vector<std::string> copper = {"1", "4",   "10",  "1",   "111", "1000",
                                           "3", "0.1", "0.1", "0.1", "Y"};
  std::string input;
  for (std::size_t i = 0; i < copper.size(); ++i) {
    input += (i + 1 == line ? answer : copper[i]) + "\n";
  }
  return input;
}

test_support::RunResult run_in(const fs::path& dir, const char* exe, const std::string& input,
                               std::vector<std::string> arguments = {}) {
  test_support::RunOptions options;
  options.arguments = std::move(arguments);
  return run_program(exe, input, dir, options);
}

TEST(ScriptRun, EveryRefusedAnswerIsSaidWhereItHappened) {
  const struct {
    const char* name;
    std::string input;
    int status;
    std::string firstNote;  // the first line of standard error
  } cases[] = {
      // A texture out of the menu shifts every later answer by one line: the note says so
      // before the error that the shift ends in.
      {"texture out of the menu", copper_with(2, "11"), 2,
       "texpole: line 2 (texture): '11' is not one of 0 to 10; the question is asked again and "
       "line 3 is read as its answer"},
      {"a per cent sign", copper_with(8, "20%"), 2,
       "texpole: line 8 (volume fraction of variant 1): '20%' was read as 20 (what follows the "
       "number is left out)"},
      {"a lower-case y", copper_with(11, "y"), 2,
       "texpole: line 11 (final confirmation): 'y' is not Y or N; the question is asked again "
       "and the input ends there"},
      {"a thousands separator", copper_with(6, "5,000"), 0,
       "texpole: line 6 (number of grains): '5,000' was read as 5 (a comma separates values)"},
      {"a pole family out of the list", copper_with(5, "112"), 2,
       "texpole: line 5 (pole figure): '112' is not one of 100, 110 and 111; the dialogue goes "
       "back to the maximum rotation angle and line 6 is read as its answer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto result = run_in(dir.path(), TEXPOLE_EXE, c.input);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(lines_of(result.err).at(0), c.firstNote);
    // --strict: the same refusal ends the run, and no file is made.
    TempDir strictDir;
    const auto strict = run_in(strictDir.path(), TEXPOLE_EXE, c.input, {"--strict"});
    EXPECT_EQ(strict.status, 2);
    const std::vector<std::string> err = lines_of(strict.err);
    ASSERT_EQ(err.size(), 4u) << strict.err;
    EXPECT_EQ(err[0], "list in: answer refused (--strict)");
    const std::string place = c.firstNote.substr(c.firstNote.find("line "));
    EXPECT_EQ(err[3], "texpole: answer on " + place.substr(0, place.find(';')));
    EXPECT_TRUE(list_files(strictDir.path()).empty());
  }
}

// Answers typed at a terminal get no note: the user sees the refusal on the screen. The
// program runs with a terminal as standard input and output, standard error a file.
TEST(ScriptRun, NoNoteWhenTheAnswersComeFromATerminal) {
  TempDir dir;
  int terminal = -1;
  int side = -1;
  ASSERT_EQ(openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
  const std::string err = (dir / "stderr").string();
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(side, 0);
    dup2(side, 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    close(terminal);
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    execl(TEXPOLE_EXE, TEXPOLE_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(side);
  // A texture out of the menu, then a quit.
  const std::string answers = "1\n11\n0\n1\n100\n1\n1\n1\nN\n0\n";
  ASSERT_EQ(write(terminal, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  std::string screen;
  char buffer[4096];
  for (;;) {  // read the screen until the program closes its side
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 10000) <= 0) break;
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(screen.find("WRONG INPUTE!!!!"), std::string::npos);
  EXPECT_EQ(read_file(dir / "stderr"), "");
}

// A drawn run's answers fed to texpole --grains: the texture (4) is taken as the Euler-space
// answer and the scatter (10) refused as the pole figure.
TEST(ScriptRun, ADrawnRunsAnswersForAListAreNoted) {
  TempDir dir;
  const std::string list = std::string(EXAMPLES_DIR) + "/grain-lists/copper-brass-300.txt";
  const auto result = run_in(dir.path(), TEXPOLE_EXE, copper_with(0, ""), {"--grains", list});
  EXPECT_EQ(lines_of(result.err).at(0),
            "texpole: line 3 (pole figure): '10' is not one of 100, 110 and 111; the dialogue "
            "goes back to the full Euler space question and line 4 is read as its answer");
}

// strainsweep creates its strain file at the texture answer: --strict removes it again.
TEST(ScriptRun, StrictRemovesTheStrainFileMadeBeforeTheRefusal) {
  TempDir dir;
  const auto result =
      run_in(dir.path(), STRAINSWEEP_EXE, "1\n1\n3\n1\n5\n13\n1\nY\n1\nY\n", {"--strict"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(lines_of(result.err).at(3),
            "strainsweep: answer on line 6 (twin variants operating): '13' is not one of 1 to 12");
  EXPECT_TRUE(list_files(dir.path()).empty());
}

// A used folder: with named parameters the taken name is a usage error before anything is
// computed; --output-dir writes the same files elsewhere and leaves the folder as it was.
TEST(ScriptRun, AUsedFolderAndTheOutputFolder) {
  TempDir dir;
  const std::vector<std::string> named = {"--texture", "cube", "--count", "20"};
  ASSERT_EQ(run_in(dir.path(), TEXPOLE_EXE, "", named).status, 0);
  std::map<std::string, std::string> first;
  for (const std::string& name : list_files(dir.path())) first[name] = read_file(dir / name);

  const auto again = run_in(dir.path(), TEXPOLE_EXE, "", named);
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err,
            "texpole: 111-MATRIX.TXT is in the output folder and this run would create it: run "
            "it in a fresh folder or give --output-dir (see texpole --help)\n");
  // Another family's names are free, but the Euler-angle files are not.
  EXPECT_EQ(run_in(dir.path(), TEXPOLE_EXE, "", {"--family", "100"}).err.substr(0, 25),
            "texpole: PHIS-MATRIX.TXT ");

  std::vector<std::string> elsewhere = named;
  elsewhere.insert(elsewhere.end(), {"--output-dir", "out"});
  const auto moved = run_in(dir.path(), TEXPOLE_EXE, "", elsewhere);
  EXPECT_EQ(moved.status, 0) << moved.err;
  std::map<std::string, std::string> inOut;
  for (const std::string& name : list_files(dir / "out"))
    inOut[name] = read_file(dir / "out" / name);
  EXPECT_TRUE(inOut == first) << "the files differ";
  std::vector<std::string> expected;
  for (const auto& [name, text] : first) expected.push_back(name);
  expected.push_back("out");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(list_files(dir.path()), expected);

  // A second run into the same output folder stops before anything is made.
  const auto movedAgain = run_in(dir.path(), TEXPOLE_EXE, "", elsewhere);
  EXPECT_EQ(movedAgain.status, 2);
  EXPECT_EQ(movedAgain.err,
            "texpole: out/111-MATRIX.TXT is in the output folder and this run would create it: "
            "give a fresh --output-dir (see texpole --help)\n");

  // Its parent must exist.
  elsewhere.back() = "missing/out";
  const auto orphan = run_in(dir.path(), TEXPOLE_EXE, "", elsewhere);
  EXPECT_EQ(orphan.status, 2);
  EXPECT_NE(orphan.err.find("--output-dir missing/out: cannot create the folder"),
            std::string::npos)
      << orphan.err;
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// --quiet leaves the prompts and menus out: standard output is the report alone, the end of the
// full console, and the files are the same.
TEST(ScriptRun, QuietKeepsTheReportAndTheFiles) {
  const struct {
    const char* exe;
    std::vector<std::string> named;
  } cases[] = {
      {TEXPOLE_EXE, {"--texture", "copper", "--count", "30"}},
      {STRAINSWEEP_EXE, {"--texture", "goss", "--max-angle", "3", "--count", "5"}},
      {AXISPROBE_EXE, {"--count", "4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    TempDir loud, quiet;
    const auto full = run_in(loud.path(), c.exe, "", c.named);
    std::vector<std::string> arguments = c.named;
    arguments.push_back("--quiet");
    const auto report = run_in(quiet.path(), c.exe, "", arguments);
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.err, "");
    EXPECT_TRUE(full.out.ends_with(report.out));
    EXPECT_EQ(report.out.find("INPUT"), std::string::npos);
    EXPECT_EQ(report.out.find("How many"), std::string::npos);
    EXPECT_EQ(list_files(quiet.path()), list_files(loud.path()));
    for (const std::string& name : list_files(loud.path())) {
      EXPECT_EQ(read_file(quiet / name), read_file(loud / name)) << name;
    }
  }
}

// A value the dialogue would refuse, given by name: one line on standard error naming the option
// and what it takes, status 2, no prompt and no file.
TEST(ScriptRun, NamedValuesTheDialogueWouldRefuse) {
  const struct {
    const char* exe;
    std::vector<std::string> arguments;
    const char* err;  // after "<program>: ", before " (see <program> --help)"
  } cases[] = {
      {TEXPOLE_EXE,
       {"--texture", "e-orientation"},
       "--texture takes random, cube, goss, brass, copper, cube-goss-brass-copper, a-fibre, "
       "hot-rolling, cold-rolling, tensile-test or r-fibre, not 'e-orientation'"},
      {TEXPOLE_EXE, {"--family", "112"}, "--family takes 100, 110 or 111, not '112'"},
      {TEXPOLE_EXE, {"--fractions", "0.6,0.5"}, "--fractions 0.6,0.5: they add up to 1.1, over 1"},
      {TEXPOLE_EXE,
       {"--fractions", "0.2,-0.1"},
       "--fractions 0.2,-0.1: a volume fraction cannot be negative"},
      {TEXPOLE_EXE,
       {"--fractions", "0,0,0,0,0,0,0,0,0,0,0,0,0"},
       "--fractions wants 1 to 12 numbers separated by commas, not '0,0,0,0,0,0,0,0,0,0,0,0,0'"},
      {TEXPOLE_EXE,
       {"--fractions", "0.1,,0.1"},
       "--fractions wants 1 to 12 numbers separated by commas, not '0.1,,0.1'"},
      {TEXPOLE_EXE,
       {"--count", "5,000"},
       "--count wants a whole number from 1 to 2147483647, not '5,000'"},
      {TEXPOLE_EXE,
       {"--loading", "shear"},
       "--loading takes tension, compression or tensor, not 'shear'"},
      {TEXPOLE_EXE, {"--loading", "tensor"}, "--loading tensor needs --tensor A11,A12,...,A33"},
      {TEXPOLE_EXE,
       {"--tensor", "1,2,0,0,1,0,0,0,1"},
       "--tensor 1,2,0,0,1,0,0,0,1: the stress tensor is symmetric (A21 = A12, A31 = A13, A32 = "
       "A23)"},
      {TEXPOLE_EXE,
       {"--loading", "compression", "--tensor", "1,0,0,0,1,0,0,0,1"},
       "--tensor is the loading of --loading tensor, not of --loading compression"},
      {TEXPOLE_EXE,
       {"--scatter", "5"},
       "--scatter is the scatter of a textured run: the random texture has none (give --texture "
       "NAME)"},
      {TEXPOLE_EXE,
       {"--texture", "goss", "--scatter", "nan"},
       "--scatter wants a number, not 'nan'"},
      {TEXPOLE_EXE,
       {"--grains", "list.txt", "--count", "10"},
       "--count is not an option of --grains FILE: the file gives the grains"},
      {TEXPOLE_EXE,
       {"--answers", "a.txt", "--family", "100"},
       "--answers FILE is not given with named parameters: they are the answers"},
      {STRAINSWEEP_EXE,
       {"--interval", "0", "--texture", "cube"},
       "--interval wants an angle above 0, not '0'"},
      {STRAINSWEEP_EXE,
       {"--max-angle", "10"},
       "--max-angle is of a textured sweep: the random texture has one row at angle 0 (give "
       "--texture NAME)"},
      {STRAINSWEEP_EXE,
       {"--fractions", "0.1", "--variants", "2"},
       "--fractions gives each variant its own fraction: it is not given with --variants or "
       "--equal-total"},
      {STRAINSWEEP_EXE,
       {"--equal-total", "1.5"},
       "--equal-total wants a fraction from 0 to 1, not '1.5'"},
      {STRAINSWEEP_EXE,
       {"--variants", "13"},
       "--variants wants a whole number from 1 to 12, not '13'"},
      {AXISPROBE_EXE,
       {"--loading", "tensor"},
       "--loading takes tension or compression, not 'tensor'"},
  };
  for (const auto& c : cases) {
    const std::string program = fs::path(c.exe).filename();
    SCOPED_TRACE(program + " " + c.arguments[0]);
    TempDir dir;
    const auto result = run_in(dir.path(), c.exe, "", c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, program + ": " + c.err + " (see " + program + " --help)\n");
    EXPECT_TRUE(list_files(dir.path()).empty());
  }
}

}  // namespace
}  // namespace faults
