// Memory that runs out, under an address-space limit: texpole never aborts. An allocation that
// fails is the fatal error "memory ran out" (status 2); the files created before any record are
// removed, as at a taken name, and after they end on whole records, all at the same grain. The
// --grains list grows with what it read, not with the size its file claims.
#include <gtest/gtest.h>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::list_files;
using test_support::run_program;
using test_support::RunOptions;
using test_support::TempDir;

class MemoryLimit : public ::testing::TestWithParam<int> {};  // the thread count

TEST_P(MemoryLimit, EveryLimitEndsTheRunWholeOrWithMemoryRanOut) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limits";
#else
  const std::string answers = texpole_answers(3000);
  int ranOut = 0;
  for (const bool orientations : {false, true}) {
    // From a limit that leaves no room for the files' buffers to one that runs every thread.
    for (rlim_t kib = 8000; kib <= 64000; kib += 4000) {
      SCOPED_TRACE(std::to_string(kib) + " KiB" + (orientations ? ", --orientations" : ""));
      TempDir dir;
      RunOptions options = on_threads(GetParam());
      if (orientations) options.arguments.push_back("--orientations");
      options.addressSpaceLimit = kib << 10;
      const auto result = run_program(TEXPOLE_EXE, answers, dir.path(), options);
      ASSERT_TRUE(result.status == 0 || result.status == 2) << result.status << result.err;
      if (result.status == 0) continue;
      ++ranOut;
      EXPECT_TRUE(starts_with(result.err,
                              "memory ran out: an allocation failed\n"
                              "apparent state: memory\n"))
          << result.err;
      const std::vector<std::string> left = list_files(dir.path());
      if (left.empty()) continue;  // before any record: removed
      std::size_t grains = 0;
      for (const OutputFile& file : texpole_files()) {
        const std::size_t records = whole_records(dir / file.name, file.width);
        const std::size_t each = file.width == runtime::kPoleRecordWidth ? kPolesOf100 : 1;
        if (grains == 0) grains = records / each;
        EXPECT_EQ(records, grains * each) << file.name;
      }
    }
  }
  EXPECT_GT(ranOut, 0) << "no limit was tight enough to be tried";
#endif
}

// A list whose file claims 10 GB (a sparse tail of NULs after 2 MB of grains): the reader is
// not led into a reservation for that many grains; it reads to the tail's first line, which
// is too long.
TEST_P(MemoryLimit, ListThatClaimsMoreThanItHoldsIsReadAsFarAsItsBytes) {
  TempDir dir;
  std::string list;
  for (int k = 0; list.size() < (2u << 20); ++k) {
    list += std::to_string(k % 360) + " " + std::to_string(k % 180) + " 17.5\n";
  }
  test_support::write_file(dir / "claims.txt", list);
  fs::resize_file(dir / "claims.txt", std::uintmax_t{10} << 30);
  const std::size_t lines = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
  RunOptions options = on_threads(GetParam());
  options.arguments.insert(options.arguments.end(), {"--grains", (dir / "claims.txt").string()});
  const auto result = run_program(TEXPOLE_EXE, "", dir.path(), options);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "texpole: " + (dir / "claims.txt").string() + ":" +
                            std::to_string(lines + 1) + ": a line longer than 1048576 bytes\n");
  EXPECT_EQ(list_files(dir.path()), std::vector<std::string>{"claims.txt"});
}

INSTANTIATE_TEST_SUITE_P(Threads, MemoryLimit, ::testing::ValuesIn(kThreadCounts), threads_name);

}  // namespace
}  // namespace faults
