// Every count an answer sets, at its edges: texpole's grains, strainsweep's rows (the maximum
// angle at an interval of 1) and grains per row, axisprobe's directions, each at 1, 0, -1, the
// smallest and the largest 32-bit value and one past the largest. A count below 1 runs nothing
// (strainsweep's rows still get their row of no grain), the largest runs until it is stopped
// and stops as any run does, and one past it is the reader's fatal error, or for the maximum
// angle a quotient without a 32-bit value: no row. On several threads every run gives the bytes
// of the run on one.
#include <gtest/gtest.h>

#include <csignal>
#include <limits>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::finish_program;
using test_support::list_files;
using test_support::run_program;
using test_support::RunResult;
using test_support::start_program;
using test_support::TempDir;

constexpr long long kSmallest = std::numeric_limits<std::int32_t>::min();
constexpr long long kLargest = std::numeric_limits<std::int32_t>::max();
constexpr long long kPastLargest = kLargest + 1;

struct Count {
  const char* name;
  const char* exe;
  bool threaded;
  std::string (*answers)(long long count);
  const char* countedFile;
  std::size_t width;
};

const Count kTexpoleGrains{"texpole_grains", TEXPOLE_EXE,       true,
                           texpole_answers,  "PHIS-MATRIX.TXT", runtime::kEulerRecordWidth};
const Count kStrainsweepRows{
    "strainsweep_rows", STRAINSWEEP_EXE, true, [](long long n) { return strainsweep_answers(n); },
    "STRAIN-CUBE.TXT",  kStrainRowWidth};
// Two rows of that many grains.
const Count kStrainsweepGrains{"strainsweep_grains",
                               STRAINSWEEP_EXE,
                               true,
                               [](long long n) { return strainsweep_answers(2, n); },
                               "STRAIN-CUBE.TXT",
                               kStrainRowWidth};
const Count kAxisprobeDirections{"axisprobe_directions", AXISPROBE_EXE,       false,
                                 axisprobe_answers,      "ALL-DIRECTION.TXT", kDirectionWidth};

enum class Outcome { ends, stopped, refused };

struct Case {
  const Count* count;
  long long value;
  Outcome outcome;
  std::size_t records = 0;  // of the counted file, when the run ends
  int threads = 0;          // 0: no --threads
};

std::string name_of(const Case& c) {
  std::string value = c.value < 0 ? "minus" + std::to_string(-c.value) : std::to_string(c.value);
  const std::string threads = c.threads > 0 ? "_Threads" + std::to_string(c.threads) : "";
  return std::string(c.count->name) + "_" + value + threads;
}
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return name_of(info.param);
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << name_of(c);
}

class CountEdge : public ::testing::TestWithParam<Case> {};

TEST_P(CountEdge, RunsExactlyThatManyOrStopsOrRefusesIt) {
  const Case& c = GetParam();
  const Count& count = *c.count;
  const std::string answers = count.answers(c.value);
  TempDir dir;
  RunResult result;
  if (c.outcome == Outcome::stopped) {
    auto running = start_program(count.exe, answers, dir.path(), on_threads(c.threads));
    // Under way: records on disk, or (a row of 2147483647 grains writes none) time spent.
    ASSERT_TRUE(reaches(running, [&] {
      return has_content(dir / count.countedFile) || cpu_seconds(running.pid) >= 0.3;
    }));
    kill(running.pid, SIGINT);
    result = finish_program(running, 30);
  } else {
    result = run_program(count.exe, answers, dir.path(), on_threads(c.threads));
  }

  switch (c.outcome) {
    case Outcome::ends: {
      ASSERT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(whole_records(dir / count.countedFile, count.width), c.records);
      if (c.threads <= 1) return;
      // The same console and files as on one thread.
      TempDir single;
      const RunResult one = run_program(count.exe, answers, single.path(), on_threads(1));
      EXPECT_TRUE(result.out == one.out);
      ASSERT_EQ(list_files(dir.path()), list_files(single.path()));
      for (const std::string& name : list_files(single.path())) {
        EXPECT_TRUE(read_file(dir / name) == read_file(single / name)) << name;
      }
      return;
    }
    case Outcome::refused:
      EXPECT_EQ(result.status, 2);
      EXPECT_TRUE(starts_with(result.err, "invalid integer: read unexpected character\n"))
          << result.err;
      for (const std::string& name : list_files(dir.path())) {
        EXPECT_EQ(read_file(dir / name), "") << name;
      }
      return;
    case Outcome::stopped: {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "Interrupt\n");
      const std::size_t done = whole_records(dir / count.countedFile, count.width);
      if (&count == &kStrainsweepGrains) {
        EXPECT_EQ(done, 0u);  // no row of that many grains is ever whole
        return;
      }
      // The files of a run of the units finished.
      ASSERT_GT(done, 0u);
      TempDir reference;
      ASSERT_EQ(
          run_program(count.exe, count.answers(static_cast<long long>(done)), reference.path())
              .status,
          0);
      ASSERT_EQ(list_files(dir.path()), list_files(reference.path()));
      for (const std::string& name : list_files(reference.path())) {
        EXPECT_TRUE(read_file(dir / name) == read_file(reference / name)) << name;
      }
      return;
    }
  }
}

const Case kCases[] = {
    {&kTexpoleGrains, 1, Outcome::ends, 1},
    {&kTexpoleGrains, 0, Outcome::ends, 0},
    {&kTexpoleGrains, -1, Outcome::ends, 0},
    {&kTexpoleGrains, kSmallest, Outcome::ends, 0},
    {&kTexpoleGrains, kLargest, Outcome::stopped},
    {&kTexpoleGrains, kPastLargest, Outcome::refused},

    {&kStrainsweepRows, 1, Outcome::ends, 1},
    {&kStrainsweepRows, 0, Outcome::ends, 0},
    {&kStrainsweepRows, -1, Outcome::ends, 0},
    {&kStrainsweepRows, kSmallest, Outcome::ends, 0},
    {&kStrainsweepRows, kLargest, Outcome::stopped},
    {&kStrainsweepRows, kPastLargest, Outcome::ends, 0},  // the maximum angle is a real

    {&kStrainsweepGrains, 1, Outcome::ends, 2},
    {&kStrainsweepGrains, 0, Outcome::ends, 2},  // rows of NaN
    {&kStrainsweepGrains, -1, Outcome::ends, 2},
    {&kStrainsweepGrains, kSmallest, Outcome::ends, 2},
    {&kStrainsweepGrains, kLargest, Outcome::stopped},
    {&kStrainsweepGrains, kPastLargest, Outcome::refused},

    {&kAxisprobeDirections, 1, Outcome::ends, 1},
    {&kAxisprobeDirections, 0, Outcome::ends, 0},
    {&kAxisprobeDirections, -1, Outcome::ends, 0},
    {&kAxisprobeDirections, kSmallest, Outcome::ends, 0},
    {&kAxisprobeDirections, kLargest, Outcome::stopped},
    {&kAxisprobeDirections, kPastLargest, Outcome::refused},
};

// Each case of a threaded program on every thread count.
std::vector<Case> on_every_thread_count() {
  std::vector<Case> cases;
  for (const Case& c : kCases) {
    if (!c.count->threaded) {
      cases.push_back(c);
      continue;
    }
    for (int threads : kThreadCounts) {
      Case threaded = c;
      threaded.threads = threads;
      cases.push_back(threaded);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Answers, CountEdge, ::testing::ValuesIn(on_every_thread_count()),
                         case_name);

}  // namespace
}  // namespace faults
