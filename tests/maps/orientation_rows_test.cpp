// ORIENTATIONS.TXT as a texture file: recognised by its header, read whole as a list, and by
// part (the grains, the twins, a variant, each grain before twinning with its rows' weights summed
// in file order, wherever the chunks and the threads cut the file), with its faults.
#include "maps/orientation_rows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/command_line.h"
#include "runtime/result_files.h"

namespace maps {
namespace {

const std::string kHeader =
    "# ORIENTATIONS.TXT\n# run: grains = 2\n# " + runtime::orientation_column_names() + "\n";

// Two grains: the first twinned by variants 1 and 2, the second not (its twins of weight 0).
const std::string kRows =
    "1 0 0 0 0.7 10 20 30\n"
    "1 1 3 0.4 0.2 11 21 31\n"
    "1 2 5 0.3 0.1 12 22 32\n"
    "1 3 7 0.1 0 13 23 33\n"
    "2 0 0 0 1 40 50 60\n"
    "2 1 2 0.2 0 41 51 61\n";

GrainReading read_part(const std::string& text, TexturePart part, int threads = 1,
                       std::size_t piece = static_cast<std::size_t>(-1)) {
  GrainReadOptions options;
  options.part = part;
  options.threads = threads;
  TextSource source(text, piece);
  return read_grains(source, "ORIENTATIONS.TXT", options);
}

std::vector<double> first_angles(const GrainReading& reading) {
  std::vector<double> angles;
  for (const ListedGrain& grain : reading.list.grains) angles.push_back(grain.angles.phi1);
  return angles;
}

std::vector<double> weights(const GrainReading& reading) {
  std::vector<double> values;
  for (const ListedGrain& grain : reading.list.grains) values.push_back(grain.weight);
  return values;
}

template <class Error>
std::string message_of(const std::string& text, TexturePart part) {
  try {
    read_part(text, part);
  } catch (const Error& error) {
    return error.message();
  }
  return "(no error)";
}

TEST(MapsOrientationRows, EachPartTakesItsRows) {
  using Kind = PartKind;
  // Every row, as the same rows without the header give them.
  const GrainReading every = read_part(kHeader + kRows, {});
  EXPECT_EQ(first_angles(every), (std::vector<double>{10, 11, 12, 40}));
  EXPECT_EQ(weights(every), weights(read_part(kRows, {})));
  EXPECT_TRUE(every.notes.empty());

  EXPECT_EQ(first_angles(read_part(kHeader + kRows, {Kind::matrix})),
            (std::vector<double>{10, 40}));
  EXPECT_EQ(first_angles(read_part(kHeader + kRows, {Kind::twins})), (std::vector<double>{11, 12}));
  EXPECT_EQ(first_angles(read_part(kHeader + kRows, {Kind::variant, 2})),
            (std::vector<double>{12}));
  const GrainReading before = read_part(kHeader + kRows, {Kind::before});
  EXPECT_EQ(first_angles(before), (std::vector<double>{10, 40}));
  EXPECT_EQ(weights(before), (std::vector<double>{0.7 + 0.2 + 0.1 + 0.0, 1.0}));
}

TEST(MapsOrientationRows, BeforeTwinningSumsEachGrainsRowsInFileOrderAcrossChunks) {
  // Rows of about 70 bytes: some 40 chunks of 1 MiB, most cutting a grain's rows apart. The
  // grains whose rows all weigh 0 are left out.
  std::string text = kHeader;
  std::vector<double> expected;
  char row[128];
  for (int g = 1; g <= 45000; ++g) {
    double sum = 0.0;
    for (int v = 0; v <= 12; ++v) {
      const double w = g % 97 == 0 ? 0.0 : (v == 0 ? 0.5 : 1.0 / (g + v));
      std::snprintf(row, sizeof row, "%d %d %d 0.123456 %.17g %d 20 30\n", g, v, v, w, g % 360);
      text += row;
      sum = sum + std::stod(std::string(row).substr(std::string(row).find(" 0.123456 ") + 10));
    }
    if (sum != 0.0) expected.push_back(sum);
  }
  for (const int threads : {1, 4}) {
    const GrainReading before = read_part(text, {PartKind::before}, threads, 300007);
    EXPECT_EQ(weights(before), expected) << threads;
  }
}

TEST(MapsOrientationRows, FaultsOfAPartNameTheLineOrTheChoice) {
  using Kind = PartKind;
  EXPECT_EQ(
      message_of<runtime::InputFileError>(kHeader + "1 1 3 0.4 0.2 11 21 31\n", {Kind::before}),
      "ORIENTATIONS.TXT:4: a twin's row before the row of its grain (variant 0)");
  EXPECT_EQ(message_of<runtime::InputFileError>(kHeader + "10 20 30\n", {Kind::twins}),
            "ORIENTATIONS.TXT:4: 3 fields; a row of ORIENTATIONS.TXT has 8 (grain variant "
            "system force weight phi1 Phi phi2)");
  EXPECT_EQ(message_of<runtime::InputFileError>(kHeader + "1 13 0 0 1 1 2 3\n", {Kind::matrix}),
            "ORIENTATIONS.TXT:4: the variant is not a whole number from 0 to 12");
  EXPECT_EQ(message_of<runtime::InputFileError>(kHeader + kRows, {Kind::variant, 3}),
            "ORIENTATIONS.TXT: no orientation of variant 3 with a weight above 0: 6 rows, 0 "
            "used, 1 of weight 0, 5 of other parts");
  EXPECT_EQ(message_of<runtime::UsageError>(kHeader + kRows, {Kind::variant, 13}),
            "variant 13 is not a twin variant (1 to 12) of ORIENTATIONS.TXT");
  EXPECT_EQ(message_of<runtime::UsageError>(kRows, {Kind::twins}),
            "ORIENTATIONS.TXT is not a file of texpole --orientations, so it has no part 'the "
            "twins'");
}

}  // namespace
}  // namespace maps
