// The file-size limit reached in texpole's grain loop: the runtime's write error, status 2,
// and every file cut after its last whole record, holding what a run without the limit holds,
// on one thread and on several.
#include <gtest/gtest.h>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::run_program;
using test_support::RunOptions;
using test_support::TempDir;

class FileSizeLimit : public ::testing::TestWithParam<int> {};  // the thread count

TEST_P(FileSizeLimit, TheGrainLoopStopsWithTheWriteErrorAndKeepsEveryWholeRecord) {
  // 1200 grains give 136800 bytes per pole-figure file, past the limit; the Euler-angle files
  // (34800 bytes) stay under it.
  const std::string answers = texpole_answers(1200);
  TempDir full;
  ASSERT_EQ(run_program(TEXPOLE_EXE, answers, full.path(), on_threads(GetParam())).status, 0);

  constexpr rlim_t kLimit = 100000;  // not a multiple of a record: the limit cuts one
  TempDir limited;
  RunOptions options = on_threads(GetParam());
  options.fileSizeLimit = kLimit;
  const auto result = run_program(TEXPOLE_EXE, answers, limited.path(), options);

  EXPECT_EQ(result.status, 2);
  const std::vector<std::string> err = lines_of(result.err);
  ASSERT_EQ(err.size(), 3u) << result.err;
  EXPECT_EQ(err[0], "write: can't write file");
  EXPECT_TRUE(starts_with(err[1], "apparent state: file 100-")) << err[1];
  EXPECT_EQ(err[2], "lately writing");
  // Nothing after the dialogue reached the console: the report is never printed.
  EXPECT_EQ(result.out.find("the total elongation"), std::string::npos);

  std::size_t eulerRecords = 0;
  for (const OutputFile& file : texpole_files()) {
    SCOPED_TRACE(file.name);
    const std::string kept = read_file(limited / file.name);
    const std::string whole = read_file(full / file.name);
    const std::size_t records = whole_records(limited / file.name, file.width);
    EXPECT_EQ(whole.compare(0, kept.size(), kept), 0) << "not what the full run wrote";
    if (file.width == runtime::kPoleRecordWidth) {
      // Every pole-figure file reached the limit: as many whole records as fit under it.
      EXPECT_EQ(records, kLimit / (runtime::kPoleRecordWidth + 1));
    } else {
      // The Euler-angle files were still in their buffers: flushed on the way out, one record
      // for every grain finished before the error, at least the grains that fit the limit.
      if (eulerRecords == 0) eulerRecords = records;
      EXPECT_EQ(records, eulerRecords);
      EXPECT_GE(records, kLimit / 19 / kPolesOf100);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, FileSizeLimit, ::testing::ValuesIn(kThreadCounts), threads_name);

}  // namespace
}  // namespace faults
