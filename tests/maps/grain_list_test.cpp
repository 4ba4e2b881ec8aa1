// The orientation list of `texpole --grains`: the lines it takes, the same list however the
// text is cut into pieces, and the message of every fault.
#include "maps/grain_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/bit_pattern.h"
#include "runtime/command_line.h"

namespace maps {
namespace {

// Every accepted form of a line, a comment and a blank line, a byte-order mark, CR LF line ends,
// and a last line with no line end.
const std::string kMixedList =
    "\xEF\xBB\xBF# phi1 Phi phi2 weight\r\n"
    "\r\n"
    "   \t# an indented comment\n"
    "10 20 30\n"
    "10.5,20.25 , 30.125,\t2\n"
    "\t+1e1\t-20\t370\t0.5  \n"
    "1 0 0 0.000000 0.700000 90.000000 35.264390 45.000000\n"
    "1 1 7 0.408248 0.000000 1 2 3\n"
    "5 6 7 0\n"
    "-0 1 2 0.25";

std::string message_of(const std::string& text) {
  try {
    parse_grain_list(text, "LIST");
  } catch (const runtime::InputFileError& error) {
    return error.message();
  }
  return "(no error)";
}

// The list fed in pieces of `size` bytes; the message if it fails.
std::string pieces_of(const std::string& text, std::size_t size, GrainList& list) {
  try {
    TextSource source(text, size);
    list = read_grains(source, "LIST", GrainReadOptions{}).list;
  } catch (const runtime::InputFileError& error) {
    return error.message();
  }
  return "";
}

TEST(TexpoleGrainList, TakesEveryFormOfRecordAndLeavesOutWeightZero) {
  const GrainList list = parse_grain_list(kMixedList, "LIST");
  struct Expected {
    double phi1, Phi, phi2, weight;
  };
  const Expected expected[] = {{10, 20, 30, 1},
                               {10.5, 20.25, 30.125, 2},
                               {10, -20, 370, 0.5},
                               {90, 35.26439, 45, 0.7},
                               {-0.0, 1, 2, 0.25}};
  ASSERT_EQ(list.grains.size(), std::size(expected));
  for (std::size_t i = 0; i < list.grains.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.grains[i].angles.phi1, expected[i].phi1);
    EXPECT_EQ(list.grains[i].angles.Phi, expected[i].Phi);
    EXPECT_EQ(list.grains[i].angles.phi2, expected[i].phi2);
    EXPECT_EQ(list.grains[i].weight, expected[i].weight);
  }
  // The largest weight, 2, is scaled to 1: every weight halved, exactly.
  EXPECT_EQ(list.weightExponent, -1);
  EXPECT_EQ(list.scaledWeightSum, (1.0 + 2.0 + 0.5 + 0.7 + 0.25) / 2);
  // Normalised, the weights sum to the number of grains; weights 1 stay exactly 1.
  double sum = 0.0;
  for (std::size_t i = 0; i < list.grains.size(); ++i) sum += normalised_weight(list, i);
  EXPECT_NEAR(sum, 5.0, 1e-12);
  const GrainList ones = parse_grain_list("1 2 3\n4 5 6\n7 8 9 1\n", "LIST");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(normalised_weight(ones, i), 1.0);
}

// Weights at any finite scale, a lone subnormal one included: each scaled weight's share of the
// scaled sum, and the normalised weights, are those of the weights at scale 1 (to within the
// rounding of the decimal reading), and the largest scaled weight lies in [1, 2).
TEST(TexpoleGrainList, WeightsAtAnyScaleGiveTheSameShares) {
  const GrainList unit = parse_grain_list("1 2 3 0.5\n4 5 6 2\n7 8 9 1.25\n", "LIST");
  for (const int power : {-300, -170, -1, 1, 155, 300}) {
    SCOPED_TRACE(power);
    const std::string e = "e" + std::to_string(power);
    const GrainList list =
        parse_grain_list("1 2 3 0.5" + e + "\n4 5 6 2" + e + "\n7 8 9 1.25" + e + "\n", "LIST");
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(scaled_weight(list, i) / list.scaledWeightSum,
                  scaled_weight(unit, i) / unit.scaledWeightSum, 1e-15);
      EXPECT_NEAR(normalised_weight(list, i), normalised_weight(unit, i), 1e-14);
    }
    EXPECT_GE(scaled_weight(list, 1), 1.0);
    EXPECT_LT(scaled_weight(list, 1), 2.0);
  }
  const GrainList subnormal = parse_grain_list("0 0 0 5e-324\n", "LIST");
  EXPECT_EQ(scaled_weight(subnormal, 0), 1.0);
  EXPECT_EQ(normalised_weight(subnormal, 0), 1.0);
  EXPECT_EQ(subnormal.scaledWeightSum, 1.0);
}

TEST(TexpoleGrainList, PiecesOfAnySizeGiveTheSameListAndTheSameFault) {
  const GrainList whole = parse_grain_list(kMixedList, "LIST");
  const std::string bad = kMixedList.substr(0, kMixedList.find("1 0 0")) + "1 2 x\n4 5 6\n";
  const std::string badMessage = message_of(bad);
  ASSERT_EQ(badMessage, "LIST:7: phi2 'x' is not a number");
  for (std::size_t size = 1; size <= kMixedList.size(); ++size) {
    SCOPED_TRACE(size);
    GrainList list;
    ASSERT_EQ(pieces_of(kMixedList, size, list), "");
    ASSERT_EQ(list.grains.size(), whole.grains.size());
    for (std::size_t i = 0; i < list.grains.size(); ++i) {
      EXPECT_TRUE(kernel::same_bits(&list.grains[i].angles.phi1, &whole.grains[i].angles.phi1, 1));
      EXPECT_EQ(list.grains[i].angles.Phi, whole.grains[i].angles.Phi);
      EXPECT_EQ(list.grains[i].angles.phi2, whole.grains[i].angles.phi2);
      EXPECT_EQ(list.grains[i].weight, whole.grains[i].weight);
    }
    EXPECT_EQ(pieces_of(bad, size, list), badMessage);
  }
}

TEST(TexpoleGrainList, EveryFaultNamesTheFileAndLine) {
  const std::string counts =
      "; a record has 3 (phi1 Phi phi2), 4 (phi1 Phi phi2 weight) or 8 (a row of "
      "ORIENTATIONS.TXT)";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"10 20 abc\n", "LIST:1: phi2 'abc' is not a number"},
      {"10 20 30x\n", "LIST:1: phi2 '30x' is not a number"},
      {"phi1,Phi,phi2,weight\n1 2 3\n",
       "LIST:1: phi1 'phi1' is not a number (a heading line must start with '#')"},
      {"1 2 3\n", "(no error)"},
      {"# h\n10 20\n", "LIST:2: 2 fields" + counts},
      {"1 2 3 4 5\n", "LIST:1: 5 fields" + counts},
      {"1 2 3 4 5 6 7 8 9\n", "LIST:1: more than 8 fields" + counts},
      {"1 0 0 x 0.7 1 2 3\n", "LIST:1: force 'x' is not a number"},
      {"1,,2,3\n", "LIST:1: a comma where a number should be"},
      {",1,2,3\n", "LIST:1: a comma where a number should be"},
      {"1 2 3,\n", "LIST:1: the line ends with a comma"},
      {"1 2 nan\n", "LIST:1: phi2 'nan' is not a finite angle"},
      {"1 0 0 0 1 -inf 2 3\n", "LIST:1: phi1 '-inf' is not a finite angle"},
      {"1 2 1e999\n", "LIST:1: phi2 '1e999' is out of range"},
      {"1 2 3 inf\n", "LIST:1: weight 'inf' is not finite"},
      {"1 2 3 NaN\n", "LIST:1: weight 'NaN' is not finite"},
      {"1 2 3\n\n1 2 3 -0.5\n", "LIST:3: weight '-0.5' is negative"},
      {"1 2 3 1e308\n1 2 3 1e308\n", "(no error)"},  // summed at a scale that cannot overflow
      {"1 2 3 0\n4 5 6 0\n", "LIST: every weight is 0: no grain to twin"},
      {"", "LIST: the file is empty"},
      {"# only a heading\n\n  \n", "LIST: no orientation: 3 lines, each blank or a comment"},
      {"1 2 \x01\n", "LIST:1: phi2 '?' is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(message_of(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace maps
