// The grain loop and the sweep on a pool of threads against the calling thread alone: for 2, 3
// and 8 threads and chunks of the default size and of 1, 3 and 7 grains, every file and the
// console byte for byte as one thread writes them. In process for the chunk sizes, and once through
// the programs' --threads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "maps/grain_list.h"
#include "runtime/channel.h"
#include "runtime/console.h"
#include "strainsweep/dialogue.h"
#include "strainsweep/sweep.h"
#include "tests/support/program_runner.h"
#include "texpole/dialogue.h"
#include "texpole/grain_loop.h"

namespace {

using test_support::answer_lines;
using test_support::read_file;
using test_support::run_program;
using test_support::RunOptions;
using test_support::TempDir;

// Every file of a folder by name, and what the run printed.
struct RunOutput {
  std::map<std::string, std::string> files;
  std::string console;
};

std::map<std::string, std::string> folder_files(const test_support::fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : test_support::list_files(dir)) files[name] = read_file(dir / name);
  return files;
}

// The first file that differs, or the console, named with the first differing line.
std::string first_difference(const RunOutput& expected, const RunOutput& got) {
  auto line_of = [](const std::string& a, const std::string& b) {
    std::size_t at = 0, line = 1;
    while (at < a.size() && at < b.size() && a[at] == b[at]) line += a[at++] == '\n';
    return std::to_string(line);
  };
  if (expected.console != got.console) {
    return "console, line " + line_of(expected.console, got.console);
  }
  for (const auto& [name, text] : expected.files) {
    const auto it = got.files.find(name);
    if (it == got.files.end()) return name + " missing";
    if (it->second != text) return name + ", line " + line_of(text, it->second);
  }
  if (got.files.size() != expected.files.size()) return "more files than with one thread";
  return "";
}

// The working folder for the files of an in-process run, the first one current again after it.
class CurrentFolder {
 public:
  explicit CurrentFolder(const test_support::fs::path& dir)
      : previous_(test_support::fs::current_path()) {
    test_support::fs::current_path(dir);
  }
  ~CurrentFolder() { test_support::fs::current_path(previous_); }

 private:
  test_support::fs::path previous_;
};

struct TexpoleCase {
  const char* what;
  const char* answers;
  bool orientations = false;
  const char* list = nullptr;  // --grains: the list's text
  twinning::TieRule ties = twinning::TieRule::Rank;
  std::uint32_t seed = kernel::kDefaultDrawSeed;
};

// A list with weights (0 leaves a line out), a cube-axis grain (NaN angles) and a repeat.
const char kWeightedList[] =
    "# phi1 Phi phi2 weight\n"
    "0 0 0 2\n"
    "35 45 90 0.5\n"
    "10.5, 20, 30, 0\n"
    "59 37 63 1.25\n"
    "0 45 0\n"
    "90 35 45 3\n"
    "35 45 90 0.5\n";

// Every texture choice; tension, compression and a stress tensor; every pole family; both Euler
// outputs and none; 0, 1, 5 and 37 grains (chunks of 3 and 7 with a remainder); the orientation
// file; a weighted list.
const TexpoleCase kTexpoleCases[] = {
    {"random, tension, 110", "1 0 1 110 37 3 0.1 0.1 0.1 Y"},
    {"Cube unscattered, twelve variants: ties and NaN angles",
     "1 1 0 1 100 37 12 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 Y"},
    {"Goss, 45 section", "1 2 10 2 111 37 2 0.2 0.1 Y"},
    {"Brass, compression, orientations", "2 3 10 1 110 37 3 0.1 0.1 0.1 Y", true},
    {"Copper, stress tensor", "3 0.3 -0.2 0.5 1.1 0.7 -0.4 Y 4 10 1 111 37 3 0.1 0.2 0.1 Y"},
    {"multi-component", "1 5 25 1 111 37 1 0.5 Y"},
    {"a-fibre, compression, 45 section", "2 6 12 2 110 37 2 0.1 0.1 Y"},
    {"hot rolling, no Euler lines", "1 7 20 3 100 37 4 0.05 0.05 0.05 0.05 Y"},
    {"cold rolling", "2 8 15 1 110 37 3 0.1 0.1 0.1 Y"},
    {"tensile test, stress tensor, orientations",
     "3 -0.5 0.2 0 0.8 0.1 0.3 Y 9 30 2 111 37 3 0.1 0.2 0.1 Y", true},
    {"r-fibre", "2 10 5 1 100 37 2 0.1 0.1 Y"},
    {"no grain", "1 0 1 110 0 1 0.1 Y", true},
    {"one grain", "1 4 10 1 110 1 3 0.1 0.1 0.1 Y", true},
    {"five grains", "1 0 2 111 5 2 0.1 0.1 Y"},
    {"weighted list, orientations", "1 1 111 3 0.1 0.1 0.1 Y", true, kWeightedList},
    {"weighted list, stress tensor, 45 section", "3 1 0 0 0 0 -1 Y 2 100 2 0.2 0.1 Y", false,
     kWeightedList},
    {"weighted list, shared ties, orientations", "1 1 111 3 0.2 0.1 0.05 Y", true, kWeightedList,
     twinning::TieRule::Share},
    {"Goss, shared ties, another seed, orientations", "1 2 5 1 110 37 3 0.1 0.1 0.1 Y", true,
     nullptr, twinning::TieRule::Share, 7},
};

RunOutput run_texpole(const TexpoleCase& c, int threads, std::size_t chunkGrains) {
  TempDir dir;
  RunOutput output;
  std::optional<maps::GrainList> list;
  if (c.list != nullptr) list = maps::parse_grain_list(c.list, "grains.txt");
  {
    CurrentFolder folder(dir.path());
    runtime::Console console(answer_lines(c.answers), &output.console);
    texpole::RunSettings settings;
    const bool confirmed = texpole::run_dialogue(
        console, settings, list ? texpole::GrainSource::List : texpole::GrainSource::Texture);
    EXPECT_TRUE(confirmed);
    texpole::LoopOptions options;
    options.threads = threads;
    options.chunkGrains = chunkGrains;
    options.orientations = c.orientations;
    options.grainList = list ? &*list : nullptr;
    options.ties = c.ties;
    options.seed = c.seed;
    if (confirmed) texpole::run_grain_loop(settings, console, options);
    console.out().flush();
  }
  output.files = folder_files(dir.path());
  return output;
}

constexpr int kThreads[] = {2, 3, 8};
constexpr std::size_t kChunkGrains[] = {0, 1, 3, 7};  // 0: the loop's own choice

TEST(ThreadIdentity, TexpoleFilesAndConsoleForEveryThreadCountAndChunkSize) {
  for (const TexpoleCase& c : kTexpoleCases) {
    SCOPED_TRACE(c.what);
    const RunOutput oneThread = run_texpole(c, 1, 0);
    ASSERT_GE(oneThread.files.size(), 26u);
    for (int threads : kThreads) {
      for (std::size_t chunk : kChunkGrains) {
        EXPECT_EQ(first_difference(oneThread, run_texpole(c, threads, chunk)), "")
            << threads << " threads, chunks of " << chunk;
      }
    }
  }
}

struct StrainsweepCase {
  std::string what;
  std::string answers;
};

// Every texture choice (random has a single row), a stress tensor, compression, twelve
// variants; 0, 1 and 5 grains a row, so that chunks end inside rows and span several.
std::vector<StrainsweepCase> strainsweep_cases() {
  std::vector<StrainsweepCase> cases = {
      {"random, compression", "2 0 5 2 N 0.2 0.1 Y"},
      {"stress tensor, Copper", "3 0.3 -0.2 0.5 1.1 0.7 -0.4 Y 4 10 1 5 2 Y 0.4 Y"},
      {"E, twelve variants", "1 11 5 0.5 5 12 Y 1 Y"},
      {"Cube, no grain", "1 1 3 1 0 1 Y 1 Y"},
      {"Goss, one grain a row", "1 2 9 1 1 3 Y 0.3 Y"},
  };
  for (int texture = 1; texture <= 11; ++texture) {
    cases.push_back({"texture " + std::to_string(texture),
                     "1 " + std::to_string(texture) + " 7 1 5 3 Y 0.3 Y"});
  }
  return cases;
}

RunOutput run_strainsweep(const StrainsweepCase& c, int threads, std::size_t chunkGrains) {
  TempDir dir;
  RunOutput output;
  {
    const int dirFd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    runtime::Console console(answer_lines(c.answers), &output.console);
    runtime::Channel strainFile;
    strainsweep::RunSettings settings;
    const bool confirmed = strainsweep::run_dialogue(console, settings, strainFile, dirFd);
    EXPECT_TRUE(confirmed);
    if (confirmed) strainsweep::run_sweep(settings, strainFile, {threads, chunkGrains});
    console.out().flush();
    strainFile.close();
    ::close(dirFd);
  }
  output.files = folder_files(dir.path());
  return output;
}

TEST(ThreadIdentity, StrainsweepRowsForEveryThreadCountAndChunkSize) {
  for (const StrainsweepCase& c : strainsweep_cases()) {
    SCOPED_TRACE(c.what);
    const RunOutput oneThread = run_strainsweep(c, 1, 0);
    ASSERT_EQ(oneThread.files.size(), 1u);
    for (int threads : kThreads) {
      for (std::size_t chunk : kChunkGrains) {
        EXPECT_EQ(first_difference(oneThread, run_strainsweep(c, threads, chunk)), "")
            << threads << " threads, chunks of " << chunk;
      }
    }
  }
}

// The programs as a user starts them: --threads 1 against 2, 3 and 8, each with its options.
TEST(ThreadIdentity, ProgramsGiveTheSameBytesForEveryThreadsOption) {
  TempDir listDir;
  test_support::write_file(listDir / "grains.txt", kWeightedList);
  struct Run {
    const char* what;
    const char* exe;
    std::string answers;
    std::vector<std::string> arguments;
  };
  const Run runs[] = {
      {"texpole --orientations",
       TEXPOLE_EXE,
       answer_lines("1 4 10 1 110 300 3 0.1 0.1 0.1 Y"),
       {"--orientations"}},
      {"texpole --grains --orientations",
       TEXPOLE_EXE,
       answer_lines("1 1 111 3 0.1 0.1 0.1 Y"),
       {"--grains", (listDir / "grains.txt").string(), "--orientations"}},
      {"texpole --grains MAP.ctf --rd y --nd z --orientations",
       TEXPOLE_EXE,
       answer_lines("1 1 111 3 0.1 0.1 0.1 Y"),
       {"--grains", std::string(EXAMPLES_DIR) + "/grain-maps/nickel-map.ctf", "--rd", "y", "--nd",
        "z", "--orientations"}},
      {"strainsweep", STRAINSWEEP_EXE, answer_lines("1 4 20 1 300 3 Y 0.3 Y"), {}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    RunOutput oneThread;
    for (const char* threads : {"1", "2", "3", "8"}) {
      TempDir dir;
      RunOptions options;
      options.arguments = run.arguments;
      options.arguments.insert(options.arguments.end(), {"--threads", threads});
      const auto result = run_program(run.exe, run.answers, dir.path(), options);
      ASSERT_EQ(result.status, 0) << result.err;
      RunOutput output{folder_files(dir.path()), result.out};
      if (std::string(threads) == "1") {
        oneThread = output;
      } else {
        EXPECT_EQ(first_difference(oneThread, output), "") << threads << " threads";
      }
    }
  }
}

}  // namespace
