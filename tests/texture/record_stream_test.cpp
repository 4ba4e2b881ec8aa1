// The streaming reader: its number parser gives from_chars' bits, blocks are merged in file
// order for any number of threads and any block size, and a bad line is named by its line in
// the file.
#include "texture/record_stream.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

#include "fixture_files.h"
#include "texture/thinning.h"

namespace {

using texture::LineBlock;
using twinplot_test::FixtureFolder;

// from_chars over the whole text, as the reader took it before it had a parser of its own.
bool reference_parse(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

void expect_same_as_from_chars(const std::string& text) {
  double expected = 0.0, got = 0.0;
  const bool accepted = reference_parse(text, expected);
  ASSERT_EQ(texture::parse_number(text, got), accepted) << "'" << text << "'";
  if (accepted && !std::isnan(expected)) {
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "'" << text << "'";
  }
  if (accepted && std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(got)) << text;
  }
}

TEST(TwinplotRecordStream, NumbersAreParsedToTheBitsOfFromChars) {
  for (const char* text : {"0.1716",
                           "-0.1716",
                           "-0.0000",
                           "0.0000",
                           "270.000000",
                           "35.264390",
                           "1",
                           "-12",
                           "0.100000000",
                           "123456789012345",
                           "1234567890123456",
                           "0.12345678901234567890123",
                           "1e5",
                           "-2.5E-3",
                           "nan",
                           "NaN",
                           "-Infinity",
                           "inf",
                           ".5",
                           "5.",
                           "-.5",
                           "",
                           "-",
                           "+1",
                           "1.2.3",
                           "1,5",
                           "0x10",
                           "1e",
                           " 1",
                           "1 ",
                           "--1",
                           "00012.50"}) {
    expect_same_as_from_chars(text);
  }
  // The formats the programs write: F8.4, F10.6, F16.9, both signs, at every magnitude.
  std::mt19937 engine(20);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int k = 0; k < 20000; ++k) {
    const double value = unit(engine) * std::pow(10.0, k % 7);
    for (const char* format : {"%.4f", "%.6f", "%.9f"}) {
      char text[64];
      std::snprintf(text, sizeof text, format, value);
      expect_same_as_from_chars(text);
    }
  }
}

// A file of numbered lines: "n" followed by n % 23 blanks (so that some lines are longer than
// the smallest blocks), the last one without a line end when asked.
void write_numbered(const FixtureFolder& folder, int lines, bool lastEnds) {
  std::string text;
  for (int n = 1; n <= lines; ++n) {
    text += std::to_string(n) + std::string(static_cast<std::size_t>(n % 23), ' ');
    if (n < lines || lastEnds) text += '\n';
  }
  std::FILE* file = std::fopen((folder / "N.TXT").c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// The numbers of the lines as the merge sees them, in order.
std::vector<int> stream_numbers(const FixtureFolder& folder, int threads, std::size_t blockBytes,
                                int badLine = 0) {
  std::vector<int> merged;
  texture::stream_lines<std::vector<int>>(
      folder / "N.TXT", "N.TXT", threads,
      [badLine](const LineBlock& block, std::vector<int>& part) {
        texture::for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
          double value = 0.0;
          const std::string_view field = line.substr(0, line.find(' '));
          if (!texture::parse_number(field, value)) throw runtime::LineFault{"?", lineInBlock};
          if (static_cast<int>(value) == badLine) throw runtime::LineFault{"bad", lineInBlock};
          part.push_back(static_cast<int>(value));
        });
      },
      [&merged](std::vector<int>& part) { merged.insert(merged.end(), part.begin(), part.end()); },
      blockBytes);
  return merged;
}

TEST(TwinplotRecordStream, BlocksMergeInFileOrderOnAnyThreadsAndABadLineIsNamedByItsLine) {
  constexpr int kLines = 2000;
  std::vector<int> all(kLines);
  for (int n = 0; n < kLines; ++n) all[static_cast<std::size_t>(n)] = n + 1;
  for (bool lastEnds : {true, false}) {
    FixtureFolder folder;
    write_numbered(folder, kLines, lastEnds);
    EXPECT_EQ(texture::count_lines(folder / "N.TXT", "N.TXT", 3), std::size_t{kLines});
    for (int threads : {1, 2, 5}) {
      for (std::size_t blockBytes :
           {std::size_t{1}, std::size_t{7}, std::size_t{4096}, texture::kBlockBytes}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, blocks of " + std::to_string(blockBytes) +
                     (lastEnds ? "" : ", no last line end"));
        EXPECT_EQ(stream_numbers(folder, threads, blockBytes), all);
        for (int bad : {1, 1377, kLines}) {
          try {
            stream_numbers(folder, threads, blockBytes, bad);
            ADD_FAILURE() << "line " << bad << " accepted";
          } catch (const runtime::PlotError& error) {
            EXPECT_EQ(std::string(error.what()), "N.TXT:" + std::to_string(bad) + ": bad");
          }
        }
      }
    }
  }
  FixtureFolder empty;
  empty.write("N.TXT", {});
  EXPECT_EQ(stream_numbers(empty, 4, 16), std::vector<int>());
  EXPECT_THROW(texture::count_lines(empty / "none.TXT", "none.TXT", 1), runtime::PlotError);
}

}  // namespace

namespace {

// The pieces the second reading of a thinned picture reads: exactly those that hold an item
// numbered 0, step, 2 step, ..., the items numbered on from the first block, for blocks with
// empty pieces, pieces past their list and blocks of no piece.
TEST(TwinplotRecordStream, ThePiecesReadAgainAreThoseThatHoldAStepthItem) {
  std::mt19937 engine(7);
  std::uniform_int_distribution<int> pieceCount(0, 5), items(0, 9);
  for (std::size_t firstItem : {std::size_t{0}, std::size_t{13}}) {
    texture::PieceCounts counts(0, firstItem);
    EXPECT_EQ(counts.piece_bytes(), 4096u);
    std::vector<std::vector<std::uint32_t>> blocks(40);
    for (auto& block : blocks) {
      for (int p = pieceCount(engine); p > 0; --p) {
        block.push_back(static_cast<std::uint32_t>(items(engine)));
      }
      counts.add_block(block);
    }
    for (std::size_t step : {1, 2, 7, 30}) {
      std::size_t item = firstItem;
      for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::size_t p = 0; p <= blocks[b].size(); ++p) {  // one past the list too
          const std::size_t n = p < blocks[b].size() ? blocks[b][p] : 0;
          bool holds = false;
          for (std::size_t k = item; k < item + n; ++k) holds = holds || k % step == 0;
          EXPECT_EQ(counts.first_kept_piece_item(b, p, step),
                    holds ? item : static_cast<std::size_t>(-1))
              << "block " << b << ", piece " << p << ", step " << step;
          item += n;
        }
      }
      EXPECT_EQ(counts.first_kept_piece_item(blocks.size(), 0, step), static_cast<std::size_t>(-1));
      EXPECT_EQ(item - firstItem, counts.total());
    }
  }
  EXPECT_EQ(texture::PieceCounts(std::uintmax_t{1} << 32).piece_bytes(), std::size_t{1} << 14);
}

}  // namespace
