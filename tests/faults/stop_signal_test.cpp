// SIGINT, SIGTERM and SIGHUP at a prompt, in the middle of the loop of the largest count
// (2147483647 grains, rows or directions), and while a write to a stalled standard output is
// blocked: each program stops between two units of work with every file flushed, closed and in
// step (exactly the files of a run of the units finished), a reader of the stalled console
// gets whole records only, then each program ends with "Interrupt" and status
// 1 after SIGINT, and by the signal itself after SIGTERM and SIGHUP. texpole and strainsweep
// are tried on one thread and on four.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <csignal>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::finish_program;
using test_support::list_files;
using test_support::run_program;
using test_support::RunningProgram;
using test_support::RunOptions;
using test_support::start_program;
using test_support::TempDir;

constexpr long long kLargestCount = 2147483647;

struct Program {
  const char* name;
  const char* exe;
  bool threaded;                            // takes --threads
  std::string (*answers)(long long count);  // a run of count grains, rows or directions
  const char* countedFile;                  // one record per grain, row or direction
  bool printsDuringLoop;                    // so that it blocks there on a stalled console
  // Well into the loop, with records that only the flush on the way out puts on disk.
  bool (*underWay)(const RunningProgram& running, const fs::path& dir);
};

// Rows of 4000 grains: after 0.3 s of processor time the first rows are done, all of them still
// in the buffer of the strain file.
constexpr int kGrainsPerRow = 4000;

const Program kTexpole{
    "texpole", TEXPOLE_EXE, true, [](long long n) { return texpole_answers(n); }, "PHIS-MATRIX.TXT",
    false,
    // The first buffer of a pole-figure file is out, the Euler-angle files are still buffered.
    [](const RunningProgram&, const fs::path& dir) { return has_content(dir / "100-MATRIX.TXT"); }};
const Program kStrainsweep{
    "strainsweep",
    STRAINSWEEP_EXE,
    true,
    [](long long n) { return strainsweep_answers(n, kGrainsPerRow); },
    "STRAIN-CUBE.TXT",
    false,
    [](const RunningProgram& running, const fs::path&) { return cpu_seconds(running.pid) >= 0.3; }};
const Program kAxisprobe{"axisprobe",
                         AXISPROBE_EXE,
                         false,
                         [](long long n) { return axisprobe_answers(n); },
                         "ALL-DIRECTION.TXT",
                         true,
                         [](const RunningProgram&, const fs::path& dir) {
                           return has_content(dir / "ALL-DIRECTION.TXT");
                         }};

enum class Where { atPrompt, inLoop, onStalledConsole };

struct Case {
  const Program* program;
  int signal;
  Where where;
  int threads = 0;  // 0: no --threads
};

std::string name_of(const Case& c) {
  const char* where = c.where == Where::atPrompt ? "AtPrompt"
                      : c.where == Where::inLoop ? "InLoop"
                                                 : "OnStalledConsole";
  const std::string threads = c.threads > 0 ? "_Threads" + std::to_string(c.threads) : "";
  return std::string(c.program->name) + threads + "_SIG" + sigabbrev_np(c.signal) + "_" + where;
}
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return name_of(info.param);
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << name_of(c);
}

class StopSignal : public ::testing::TestWithParam<Case> {};

TEST_P(StopSignal, StopsWithWholeFilesInStepAndEndsAsUnixToolsDo) {
  const Case& c = GetParam();
  const Program& program = *c.program;
  TempDir dir;
  RunOptions options = on_threads(c.threads);
  options.stdinPipe = c.where == Where::atPrompt;           // held open: the first prompt waits
  options.stdoutPipe = c.where == Where::onStalledConsole;  // and never read
  // A program that prints nothing in its loop blocks on a stalled console at its first prompt.
  options.stdoutPipeFull = c.where == Where::onStalledConsole && !program.printsDuringLoop;
  RunningProgram running =
      start_program(program.exe, program.answers(kLargestCount), dir.path(), options);
  const pid_t pid = running.pid;
  switch (c.where) {
    case Where::atPrompt:
      // The first menu is on the console: the program waits for its answer.
      ASSERT_TRUE(reaches(running, [&] { return has_content(running.io / "stdout"); }));
      break;
    case Where::inLoop:
      ASSERT_TRUE(reaches(running, [&] { return program.underWay(running, dir.path()); }));
      break;
    case Where::onStalledConsole:
      ASSERT_TRUE(reaches(running, [&] {
        return (options.stdoutPipeFull || fs::exists(dir / program.countedFile)) &&
               blocked_in(pid, SYS_write);
      }));
      break;
  }
  kill(pid, c.signal);
  // A reader that drains the stalled pipe after the stop gets whole records only: what went into
  // the pipe went in whole records, and nothing of a record more.
  std::string drained;
  if (c.where == Where::onStalledConsole && !options.stdoutPipeFull) {
    char block[65536];
    for (ssize_t n; (n = read(running.stdoutPipe, block, sizeof block)) != 0;) {
      if (n > 0) drained.append(block, static_cast<std::size_t>(n));
      if (n < 0 && errno != EINTR) break;
    }
    ASSERT_FALSE(drained.empty());
    EXPECT_EQ(drained.back(), '\n')
        << "a torn last line: ..." << drained.substr(drained.rfind('\n') + 1);
  }
  const auto result = finish_program(running, 30);

  if (c.signal == SIGINT) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Interrupt\n");
  } else {
    EXPECT_EQ(result.status, 128 + c.signal);  // ended by the signal
    EXPECT_EQ(result.err, "");
  }
  if (c.where == Where::atPrompt || options.stdoutPipeFull) {
    EXPECT_TRUE(list_files(dir.path()).empty());
    return;
  }
  // The files of a run of the units finished, byte for byte: whole records, in step.
  const std::size_t done = test_support::read_lines(dir / program.countedFile).size();
  ASSERT_GT(done, 0u);
  TempDir reference;
  const auto full =
      run_program(program.exe, program.answers(done), reference.path(), on_threads(c.threads));
  ASSERT_EQ(full.status, 0);
  ASSERT_EQ(list_files(dir.path()), list_files(reference.path()));
  for (const std::string& name : list_files(reference.path())) {
    EXPECT_TRUE(read_file(dir / name) == read_file(reference / name)) << name;
  }
  // The console too, as far as it went: for axisprobe every direction the file has (the
  // console and the file flush at different records), for the others the dialogue.
  if (c.where == Where::inLoop && program.printsDuringLoop) {
    EXPECT_TRUE(result.out == full.out);
  } else if (c.where == Where::inLoop) {
    EXPECT_TRUE(starts_with(full.out, result.out));
  }
}

const Case kCases[] = {
    // Ctrl-C, kill or a terminal closed while a program waits for an answer.
    {&kTexpole, SIGINT, Where::atPrompt},
    {&kStrainsweep, SIGINT, Where::atPrompt},
    {&kAxisprobe, SIGINT, Where::atPrompt},
    {&kTexpole, SIGTERM, Where::atPrompt},
    {&kStrainsweep, SIGTERM, Where::atPrompt},
    {&kAxisprobe, SIGTERM, Where::atPrompt},
    {&kTexpole, SIGHUP, Where::atPrompt},
    // A batch system or a closed terminal during a run of the largest count.
    {&kTexpole, SIGTERM, Where::inLoop},
    {&kStrainsweep, SIGTERM, Where::inLoop},
    {&kAxisprobe, SIGTERM, Where::inLoop},
    {&kTexpole, SIGHUP, Where::inLoop},
    {&kStrainsweep, SIGHUP, Where::inLoop},
    {&kAxisprobe, SIGHUP, Where::inLoop},
    {&kAxisprobe, SIGINT, Where::inLoop},
    // Blocked writing to a console that nobody reads (`axisprobe < answers | sleep 60`).
    {&kTexpole, SIGINT, Where::onStalledConsole},
    {&kStrainsweep, SIGINT, Where::onStalledConsole},
    {&kAxisprobe, SIGINT, Where::onStalledConsole},
    {&kAxisprobe, SIGTERM, Where::onStalledConsole},
};

// Each case of a threaded program on every thread count.
std::vector<Case> on_every_thread_count() {
  std::vector<Case> cases;
  for (const Case& c : kCases) {
    if (!c.program->threaded) {
      cases.push_back(c);
      continue;
    }
    for (int threads : kThreadCounts) cases.push_back({c.program, c.signal, c.where, threads});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, StopSignal, ::testing::ValuesIn(on_every_thread_count()),
                         case_name);

}  // namespace
}  // namespace faults
