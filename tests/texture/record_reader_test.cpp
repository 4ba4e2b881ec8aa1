// Reading result files: the fixed-format fields with their non-finite renderings, and lines
// that are not records refused with the file and the line named.
#include "texture/record_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixture_files.h"
#include "runtime/plot_error.h"

namespace {

using texture::read_records;
using twinplot_test::FixtureFolder;

// One file of two fields and one of four show that the caller's field count sets what a record is.
TEST(TwinplotRecords, ReadsFixedFormatFieldsIncludingNonFiniteOnes) {
  FixtureFolder folder;
  folder.write("P.TXT", {"  0.5000   -0.2500", "     NaN       NaN", "********    1.0000",
                         " -1.0000    0.0000\r"});
  // Adjacent literals join, so these four pieces are two rows; the comma after the second piece
  // ends the first row.
  folder.write("S.TXT", {"     0.000000000       0.202732554      -0.346573590       "
                         "0.202732554",
                         "     1.000000000               NaN         -Infinity          "
                         "Infinity"});
  const auto poles = read_records(folder / "P.TXT", 2);
  ASSERT_EQ(poles.size(), 4u);
  // Exact comparison works because 0.5 and -0.25 have exact binary forms.
  EXPECT_EQ(poles[0].value[0], 0.5);
  EXPECT_EQ(poles[0].value[1], -0.25);
  EXPECT_TRUE(poles[0].finite());
  EXPECT_TRUE(std::isnan(poles[1].value[0]));
  EXPECT_FALSE(poles[1].finite());
  EXPECT_FALSE(poles[2].finite());  // asterisks: the value did not fit its field
  // A field that did not fit spoils the record's finite() but not its neighbour, which is still
  // read from its own place.
  EXPECT_EQ(poles[2].value[1], 1.0);
  EXPECT_EQ(poles[3].value[0], -1.0);  // a carriage return before the line end is no field
  EXPECT_EQ(poles[3].line, 4);

  const auto rows = read_records(folder / "S.TXT", 4);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].value[2], -0.346573590);
  EXPECT_TRUE(std::isnan(rows[1].value[1]));
  EXPECT_EQ(rows[1].value[2], -INFINITY);
  EXPECT_EQ(rows[1].value[3], INFINITY);
}

// Writing no lines still creates the file, with zero bytes. That is a valid input with no records,
// unlike a missing file, which throws.
TEST(TwinplotRecords, AnEmptyFileHasNoRecords) {
  FixtureFolder folder;
  folder.write("E.TXT", {});
  EXPECT_TRUE(read_records(folder / "E.TXT", 3).empty());
}

// Each bad line stands second, between two good ones, so a reader that counts from 0 or reports
// the last line read fails the check on "2:".
TEST(TwinplotRecords, ALineThatIsNotARecordNamesFileAndLine) {
  const std::pair<std::string, const char*> cases[] = {
      {"  0.5000", "2: only 1 of 2 fields"},
      {"  0.5000    0.2500    0.1000", "2: more than 2 fields"},
      {"  0.5x00    0.2500", "2: '0.5x00' is not a number"},
      {"  +0.500    0.2500", "2: '+0.500' is not a number"},
      {"   0,500    0.2500", "2: '0,500' is not a number"},
      {"", "2: empty line"},
      {"   ", "2: empty line"},
  };
  for (const auto& [line, message] : cases) {
    FixtureFolder folder;
    folder.write("100-TWIN-03.TXT", {"  0.1000    0.2000", line, "  0.3000    0.4000"});
    try {
      read_records(folder / "100-TWIN-03.TXT", 2);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted '" << line << "'";
    } catch (const runtime::PlotError& error) {
      const std::string expected = (folder / "100-TWIN-03.TXT").string() + ":" + message;
      // The text is searched for, not compared whole, so the message may carry more around the
      // path, line number and reason.
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

TEST(TwinplotRecords, AMissingFileOrAFolderIsNamed) {
  FixtureFolder folder;
  // Two checks in one: the inner catch looks at the message, and EXPECT_THROW at the exception's
  // type.
  EXPECT_THROW(
      {
        try {
          read_records(folder / "PHIS-MATRIX.TXT", 3);
        } catch (const runtime::PlotError& error) {
          EXPECT_NE(std::string(error.what()).find("PHIS-MATRIX.TXT: no such file"),
                    std::string::npos);
          // Without this rethrow EXPECT_THROW would see no exception and fail.
          throw;
        }
      },
      runtime::PlotError);
  // A folder exists, so it is a separate case from a missing file: on some systems opening it
  // succeeds and only reading fails.
  EXPECT_THROW(read_records(folder.path(), 3), runtime::PlotError);
}

}  // namespace
