// A disk that fills under a run (a small tmpfs of the test's own): the run ends with the write
// error naming the file that could not be written, status 2, and every file ends on a whole
// record holding what a run with room holds up to there, on one thread and on several.
#include <gtest/gtest.h>

#include "tests/faults/fault_runs.h"
#include "tests/support/small_disk.h"

namespace faults {
namespace {

using test_support::run_program;
using test_support::SmallDisk;
using test_support::TempDir;

constexpr std::size_t kDiskBytes = 96 << 10;

struct Program {
  const char* name;
  const char* exe;
  std::string answers;
  std::vector<OutputFile> files;
};

class FullDisk : public ::testing::TestWithParam<int> {};  // the thread count

TEST_P(FullDisk, TheRunNamesTheFileItCouldNotWriteAndKeepsWholeRecords) {
  const Program programs[] = {
      {"texpole", TEXPOLE_EXE, texpole_answers(1200), texpole_files()},
      // 4001 rows of one grain: far more than the disk holds.
      {"strainsweep",
       STRAINSWEEP_EXE,
       strainsweep_answers(4000, 1),
       {{"STRAIN-CUBE.TXT", kStrainRowWidth}}},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.name);
    SmallDisk disk(kDiskBytes);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    TempDir roomy;
    ASSERT_EQ(
        run_program(program.exe, program.answers, roomy.path(), on_threads(GetParam())).status, 0);
    const auto result =
        run_program(program.exe, program.answers, disk.path(), on_threads(GetParam()));
    EXPECT_EQ(result.status, 2);
    const std::vector<std::string> err = lines_of(result.err);
    ASSERT_EQ(err.size(), 3u) << result.err;
    EXPECT_EQ(err[0], "write: can't write file");
    EXPECT_TRUE(starts_with(err[1], "apparent state: file ")) << err[1];
    EXPECT_EQ(err[2], "lately writing");
    std::size_t kept = 0;
    for (const OutputFile& file : program.files) {
      SCOPED_TRACE(file.name);
      const std::string text = read_file(disk / file.name);
      kept += whole_records(disk / file.name, file.width);
      EXPECT_EQ(read_file(roomy / file.name).compare(0, text.size(), text), 0)
          << "not what the run with room wrote";
    }
    EXPECT_GT(kept, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, FullDisk, ::testing::ValuesIn(kThreadCounts), threads_name);

}  // namespace
}  // namespace faults
