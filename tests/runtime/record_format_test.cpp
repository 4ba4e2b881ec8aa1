// Formats of edit descriptors: literals, blanks, repeat counts, slashes and missing values.
#include "runtime/record_format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace runtime {
namespace {

// Fills the buffer to max_length() first, because render writes through a raw pointer and returns
// the end of what it wrote. The resize then cuts the unused '?' tail, so a '?' left in a result
// marks a character that was counted but not written.
std::string render(const Format& format, std::vector<double> values) {
  std::string out(format.max_length(), '?');
  char* end = format.render(out.data(), values);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

TEST(RecordFormat, RendersRecords) {
  EXPECT_EQ(render(Format("(F8.4,2X,F8.4)"), {0.5, -0.25}), "  0.5000   -0.2500\n");
  EXPECT_EQ(render(Format("(F8.4,2X,F8.4,2X,F8.4)"), {10.5, 54.25, 45.0}),
            " 10.5000   54.2500   45.0000\n");
  // The trailing slash ends one record and the end of the format ends another, hence two line
  // ends.
  EXPECT_EQ(render(Format("('the true strain is: ',F8.4,/)"), {-0.34657}),
            "the true strain is:  -0.3466\n\n");
  EXPECT_EQ(render(Format("(/,2X,'|',3F9.4,'|')"), {1, 2, 3}),
            "\n  |   1.0000   2.0000   3.0000|\n");
  EXPECT_EQ(render(Format("('it''s',1X,'x')"), {}), "it's x\n");
  EXPECT_EQ(render(Format("(/,2X,'How many directions do you want to calculate?')"), {}),
            "\n  How many directions do you want to calculate?\n");
}

TEST(RecordFormat, StopsAtTheFirstFieldWithoutValue) {
  // The literal ' b=' is still written, since output stops only at the field that lacks a value,
  // and the record still gets its line end.
  EXPECT_EQ(render(Format("('a=',F5.2,' b=',F5.2)"), {1.0}), "a= 1.00 b=\n");
}

TEST(RecordFormat, CountsAndBounds) {
  const Format report("('net P:','[',3F12.4,']',' MAGF=',F12.4,' MAGA=',F12.4)");
  // The repeat count is expanded: 3F12.4 gives three fields and the two single ones make five.
  EXPECT_EQ(report.field_count(), 5);
  const std::string line = render(report, {1e9, 2, 3, 4, 5});
  EXPECT_LE(line.size(), report.max_length());
  // The first 7 is 'net P:' plus '[', and the last 1 is the line end. 1e9 does not fit F12.4, yet
  // the field stays 12 characters wide.
  EXPECT_EQ(line.size(), 7u + 36u + 1u + 6u + 12u + 6u + 12u + 1u);
}

TEST(RecordFormat, RejectsMalformedFormats) {
  // In order: no parentheses, no decimals, an unknown descriptor, an unclosed literal, and as many
  // decimals as the field is wide, which leaves no place for the point.
  for (const char* bad : {"F8.4", "(F8)", "(Q3)", "('open)", "(F8.8)"}) {
    EXPECT_THROW(Format{bad}, std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace runtime
