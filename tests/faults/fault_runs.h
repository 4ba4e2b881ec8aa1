// What the fault tests share: answer scripts for long runs of the three programs, and the
// checks that a file holds only whole records and that a run stopped early lost nothing.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/result_files.h"
#include "tests/support/program_runner.h"

namespace faults {

namespace fs = std::filesystem;
using test_support::read_file;

// Tension, Cube scattered by 10 degrees, full Euler space, {100} poles, two variants.
inline std::string texpole_answers(long long grains) {
  return "1\n1\n10\n1\n100\n" + std::to_string(grains) + "\n2\n0.3\n0.2\nY\n";
}
// The 26 files of such a run, with the width of their records.
struct OutputFile {
  std::string name;
  std::size_t width;
};
inline std::vector<OutputFile> texpole_files() {
  std::vector<OutputFile> files;
  for (int n = 0; n <= runtime::kTwinVariantCount; ++n) {
    files.push_back({runtime::pole_file_name(100, n), runtime::kPoleRecordWidth});
  }
  for (int n = 0; n <= runtime::kTwinVariantCount; ++n) {
    files.push_back({runtime::euler_file_name(n), runtime::kEulerRecordWidth});
  }
  return files;
}
constexpr int kPolesOf100 = 6;

// Tension, Cube, rows at 0, 1, 2, ... degrees up to the maximum, one variant with the whole
// volume ("Y" at the equal fractions).
inline std::string strainsweep_answers(long long maximum, long long grainsPerRow = 5) {
  return "1\n1\n" + std::to_string(maximum) + "\n1\n" + std::to_string(grainsPerRow) +
         "\n1\nY\n1\nY\n";
}
using runtime::kStrainRowWidth;

inline std::string axisprobe_answers(long long directions) {
  return std::to_string(directions) + "\n1\n";
}
constexpr std::size_t kDirectionWidth = runtime::kDirectionRecordWidth;

// The number of records of a file, after checking that each one is a whole line of its width.
inline std::size_t whole_records(const fs::path& path, std::size_t width) {
  const std::string text = read_file(path);
  EXPECT_TRUE(text.empty() || text.back() == '\n') << path << " ends inside a record";
  std::size_t records = 0;
  for (std::size_t start = 0; start < text.size(); ++records) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    EXPECT_EQ(end - start, width) << path << ", record " << records + 1;
    start = end + 1;
  }
  return records;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

inline bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Polls until the condition holds while the program runs. If the program ends first or the
// condition never holds, the program is killed and waited for (a failed test leaves nothing
// running) and the answer is false.
inline bool reaches(test_support::RunningProgram& running, const std::function<bool()>& condition,
                    int timeoutSeconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    if (condition()) return true;
    siginfo_t info{};
    const bool ended =
        waitid(P_PID, static_cast<id_t>(running.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == running.pid;
    if (ended || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(running.pid, SIGKILL);
  test_support::finish_program(running);
  return false;
}

// The processor time a running process has used so far, from /proc.
inline double cpu_seconds(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');  // the command name may hold blanks
  if (end == std::string::npos) return 0.0;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  // After the name: state, then fields 4 to 13, then utime and stime (fields 14 and 15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  long long utime = 0, stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Whether the process sleeps in the system call nr: /proc/PID/syscall names the call only while
// the process is blocked in it ("running" otherwise).
inline bool blocked_in(pid_t pid, long nr) {
  std::istringstream fields(read_file("/proc/" + std::to_string(pid) + "/syscall"));
  long current = -1;
  fields >> current;
  return current == nr;
}

// The thread counts that the threaded programs (texpole, strainsweep) are tried with: their
// sequential loop and their chunked one.
constexpr int kThreadCounts[] = {1, 4};

// The options with `--threads N` added; 0 adds nothing (axisprobe has one thread only).
inline test_support::RunOptions on_threads(int threads, test_support::RunOptions options = {}) {
  if (threads > 0) {
    options.arguments.push_back("--threads");
    options.arguments.push_back(std::to_string(threads));
  }
  return options;
}

// "Threads4", for the names of tests with a thread count as their parameter.
inline std::string threads_name(const ::testing::TestParamInfo<int>& info) {
  return "Threads" + std::to_string(info.param);
}

inline bool has_content(const fs::path& path) {
  std::error_code ignored;
  return fs::file_size(path, ignored) > 0 && !ignored;
}

}  // namespace faults
