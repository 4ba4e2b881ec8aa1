// The result files' names, as the programs have always written them.
#include "runtime/result_files.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(ResultFiles, NamesOfEveryRank) {
  EXPECT_EQ(pole_file_name(100, 0), "100-MATRIX.TXT");
  EXPECT_EQ(pole_file_name(111, 7), "111-TWIN-07.TXT");
  EXPECT_EQ(pole_file_name(110, 12), "110-TWIN-12.TXT");
  EXPECT_EQ(euler_file_name(0), "PHIS-MATRIX.TXT");
  EXPECT_EQ(euler_file_name(1), "PHIS-TWIN-01.TXT");
  EXPECT_EQ(euler_file_name(kTwinVariantCount), "PHIS-TWIN-12.TXT");
  EXPECT_EQ(kStrainFileNames[6], "a-FIBRE.TXT");
  EXPECT_EQ(kStrainFileNames[11], "STRAIN-E.TXT");
}

}  // namespace
}  // namespace runtime
