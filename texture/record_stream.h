// The streaming reader of the result files, for pictures of any run size: a file is read in
// blocks of whole lines (about a mebibyte each, never the whole file), each block is read,
// parsed and accumulated on one of the worker threads into a partial result of its own, and the
// partial results are merged on the calling thread in the order of the blocks in the file.
// The merge is the only step that sees more than one block, so whatever it adds up is added
// in file order and a picture's bytes are the same for every number of threads. Memory is
// the blocks in flight (two more than the threads) and what the merge keeps: a grid, a
// capped sample. ORIENTATIONS.TXT has its row parser on top of this (stream_orientations in
// orientations.h), the other result files theirs (parse_record in record_reader.h).
//
// The use, for a Partial that holds what one block adds (a list of cells, a few counts):
//
//   stream_lines<Partial>(file, shown, threads,
//       [](const LineBlock& block, Partial& part) {   // a worker thread, any block
//         for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
//           ... parse the line with parse_number; a bad line: throw LineFault{why, lineInBlock};
//           ... rows that cannot count (weight 0) skipped before any arithmetic
//         });
//       },
//       [&](Partial& part) { ... });                   // the calling thread, in file order
//
// A LineFault is reported as runtime::PlotError "<shown>:<line in the file>: <why>", the first one
// in the file: the blocks before it are merged, the ones after it are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/chunk_pipeline.h"
#include "runtime/line_fault.h"
#include "runtime/plot_error.h"

namespace texture {

// The threads of a picture: asked (from 1), or 0 for the default, the usable cores up to
// runtime::kDefaultThreadCap.
int picture_threads(int asked);

// One number of a record as the programs write it (Fw.d; also with an exponent, as a
// hand-edited file may have it), NaN, Inf, Infinity, with a '-' or not, in any case; no '+'. The
// value is the one std::from_chars gives, bit for bit: fields of at most 15 digits and 22 decimals
// are parsed here (the digits as a whole number, divided once by an exact power of ten, which
// rounds as the decimal does), the rest by from_chars.
bool parse_number(const char* begin, const char* end, double& value);
inline bool parse_number(std::string_view field, double& value) {
  return parse_number(field.data(), field.data() + field.size(), value);
}

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The programs' own form of a field, [-]digits[.digits] of at most 15 digits and 22 decimals,
// read in the one pass over its characters: when the characters from `at` are such a field
// ending at a blank (isBlank) or at end, gives its digits as one whole number (below 10^15),
// the number of its decimals and its sign, moves `at` past it and returns true; otherwise
// returns false and leaves `at` where it was, for the caller's general path.
// The powers of ten of the decimals a plain field may have, as whole numbers.
inline constexpr std::uint64_t kWholePowersOfTen[] = {1ULL,
                                                      10ULL,
                                                      100ULL,
                                                      1000ULL,
                                                      10000ULL,
                                                      100000ULL,
                                                      1000000ULL,
                                                      10000000ULL,
                                                      100000000ULL,
                                                      1000000000ULL,
                                                      10000000000ULL,
                                                      100000000000ULL,
                                                      1000000000000ULL,
                                                      10000000000000ULL,
                                                      100000000000000ULL,
                                                      1000000000000000ULL};

struct PlainDigits {
  std::uint64_t digits = 0;
  int decimals = 0;
  bool negative = false;

  // The value parse_number gives the field: the whole number divided once by an exact power
  // of ten.
  double value() const {
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
  }
  // The field is a whole number (its value is, as no decimal of at most 15 digits that is not
  // whole rounds to one): its magnitude into whole.
  bool whole_number(std::uint64_t& whole) const {
    const std::uint64_t unit = kWholePowersOfTen[decimals];
    if (digits % unit != 0) return false;
    whole = digits / unit;
    return true;
  }
};

template <class IsBlank>
bool parse_plain_digits(const char*& at, const char* end, IsBlank isBlank, PlainDigits& field) {
  const char* p = at;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  const char* const firstDigit = p;
  while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
    ++p;
  }
  if (p == firstDigit) return false;
  const int count = static_cast<int>(p - firstDigit);
  int decimals = 0;
  if (p != end && *p == '.') {
    ++p;
    const char* const firstDecimal = p;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
      ++p;
    }
    decimals = static_cast<int>(p - firstDecimal);
    if (decimals == 0) return false;
  }
  if ((p != end && !isBlank(*p)) || count + decimals > 15 || decimals > 22) return false;
  field = {digits, decimals, negative};
  at = p;
  return true;
}

// parse_plain_digits with the field's value (as parse_number gives it).
template <class IsBlank>
bool parse_plain_number(const char*& at, const char* end, IsBlank isBlank, double& value) {
  PlainDigits field;
  if (!parse_plain_digits(at, end, isBlank, field)) return false;
  value = field.value();
  return true;
}

// A block of whole lines of a file: every line ends with '\n', except the file's last one if
// the file ends without it.
struct LineBlock {
  std::string_view text;
  std::size_t number = 0;  // the block's place among the blocks of its file, from 0
  std::size_t file = 0;    // its file's place in the list of stream_files_lines
};

// A line of a block that is not a record: what is wrong, and its number in the block (from 1).
using runtime::LineFault;

// Every line of the block, '\n' left out, with its number in the block from 1; the lines of
// a file are the pieces between its '\n', and a last piece that is empty is no line.
template <class LineFunction>
std::size_t for_each_line(const LineBlock& block, LineFunction&& onLine) {
  std::string_view text = block.text;
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    onLine(line, ++count);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return count;
}

// The lines of a block, counted as for_each_line counts them.
std::size_t line_count(const LineBlock& block);

// The file's bytes in blocks of whole lines, read one after another into buffers of its own.
class BlockReader {
 public:
  // Throws runtime::PlotError "cannot read <shown>: <reason>" for a file that cannot be opened.
  BlockReader(const std::filesystem::path& file, std::string shown, std::size_t blockBytes);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The next block into buffer (its bytes in buffer[0, size)); false at the end of the file.
  bool next(std::string& buffer, std::size_t& size);

 private:
  std::FILE* file_ = nullptr;
  std::string shown_;
  std::size_t blockBytes_;
  std::string carry_;  // the start of a line that the last block could not hold whole
  bool end_ = false;
};

inline constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// A regular file cut into blocks of whole lines that the threads read for themselves, at
// their places in the file: block k holds the lines that start in bytes [k B, (k + 1) B),
// B = blockBytes, so a block is known by its number alone and any thread may read any block.
// (A block may hold no line, when one line is longer than B.)
class FileBlocks {
 public:
  // Throws runtime::PlotError "cannot read <shown>: <reason>" for a file that cannot be opened.
  FileBlocks(const std::filesystem::path& file, std::string shown, std::size_t blockBytes);
  ~FileBlocks();
  FileBlocks(const FileBlocks&) = delete;
  FileBlocks& operator=(const FileBlocks&) = delete;

  // False for what cannot be read at a place (a pipe, a terminal): BlockReader reads those.
  bool positional() const { return positional_; }
  std::size_t block_count() const;
  // Block k into buffer: its lines are buffer[begin, begin + size). Safe on several threads at
  // once. Throws runtime::PlotError "cannot read <shown>: <reason>".
  void read(std::size_t k, std::string& buffer, std::size_t& begin, std::size_t& size) const;
  // The lines of the blocks before block k, read again: the lines before a bad one are
  // counted only when there is one.
  std::size_t lines_before(std::size_t k) const;

 private:
  std::size_t read_at(char* into, std::size_t bytes, std::size_t offset) const;

  int fd_ = -1;
  std::string shown_;
  std::size_t blockBytes_;
  std::size_t fileBytes_ = 0;
  bool positional_ = false;
};

namespace detail {

// parse(lines, partial), a LineFault it throws kept in fault: false then.
template <class Parse, class Partial>
bool parse_block(Parse& parse, const LineBlock& lines, Partial& partial, LineFault& fault) {
  try {
    parse(lines, partial);
  } catch (LineFault& bad) {
    fault = std::move(bad);
    return false;
  }
  return true;
}

}  // namespace detail

// The fault of a line as runtime::PlotError "<shown>:<line in the file>: <why>", the line counted
// on from the lines of the blocks before its own.
[[noreturn]] void throw_line_fault(const std::string& shown, std::size_t linesBefore,
                                   const LineFault& fault);

// Reads the file through the threads (see above). A runtime::PlotError or any other exception of
// parse is passed on as it is. A regular file is read by the threads themselves, block by
// block (FileBlocks), anything else by the calling thread (BlockReader).
template <class Partial, class Parse, class Merge>
void stream_lines(const std::filesystem::path& file, const std::string& shown, int threads,
                  Parse&& parse, Merge&& merge, std::size_t blockBytes = kBlockBytes) {
  struct Block {
    std::string buffer;
    std::size_t index = 0;  // the block's number in the file
    std::size_t begin = 0;
    std::size_t size = 0;
    std::size_t lines = 0;  // counted when read in turn (BlockReader)
    bool bad = false;
    LineFault badLine;
    Partial partial{};
  };
  const FileBlocks blocks(file, shown, blockBytes);
  std::optional<BlockReader> reader;
  if (!blocks.positional()) reader.emplace(file, shown, blockBytes);
  const int workers = threads < 1 ? 1 : threads;
  std::vector<Block> slots(static_cast<std::size_t>(workers + 2));
  runtime::ChunkPipeline<Block> pipeline(
      workers, std::move(slots), [&parse, &blocks, &reader](Block& block) {
        if (!reader) blocks.read(block.index, block.buffer, block.begin, block.size);
        const LineBlock lines{std::string_view(block.buffer.data() + block.begin, block.size),
                              block.index};
        if (reader) block.lines = line_count(lines);
        block.bad = !detail::parse_block(parse, lines, block.partial, block.badLine);
      });
  std::size_t linesBefore = 0;
  std::size_t nextBlock = 0;
  const std::size_t blockCount = blocks.block_count();
  pipeline.run(
      [&](Block& block) {
        block.partial = Partial{};
        block.bad = false;
        block.index = nextBlock++;
        if (reader) {
          block.begin = 0;
          return reader->next(block.buffer, block.size);
        }
        return block.index < blockCount;
      },
      [&](Block& block) {
        if (block.bad) {
          if (!reader) linesBefore = blocks.lines_before(block.index);
          throw_line_fault(shown, linesBefore, block.badLine);
        }
        merge(block.partial);
        linesBefore += block.lines;
      });
}

// stream_lines for several files, one after another through the one pipeline, so that the
// threads go on from the end of one file to the start of the next: parse(block, partial) with
// block.file the file's place in the list, merge(file, partial) in the order of the files and
// of the blocks in each. When a file is not a regular one (a pipe), each file is read by
// stream_lines in its turn.
template <class Partial, class Parse, class Merge>
void stream_files_lines(const std::vector<std::filesystem::path>& files,
                        const std::vector<std::string>& shown, int threads, Parse&& parse,
                        Merge&& merge, std::size_t blockBytes = kBlockBytes) {
  std::vector<std::unique_ptr<FileBlocks>> blocks;
  bool positional = true;
  for (std::size_t f = 0; f < files.size() && positional; ++f) {
    blocks.push_back(std::make_unique<FileBlocks>(files[f], shown[f], blockBytes));
    positional = blocks.back()->positional();
  }
  if (!positional) {
    blocks.clear();
    for (std::size_t f = 0; f < files.size(); ++f) {
      stream_lines<Partial>(
          files[f], shown[f], threads,
          [&parse, f](const LineBlock& block, Partial& partial) {
            LineBlock inList = block;
            inList.file = f;
            parse(inList, partial);
          },
          [&merge, f](Partial& partial) { merge(f, partial); }, blockBytes);
    }
    return;
  }
  struct Block {
    std::string buffer;
    std::size_t file = 0;
    std::size_t index = 0;
    std::size_t begin = 0;
    std::size_t size = 0;
    bool bad = false;
    LineFault badLine;
    Partial partial{};
  };
  const int workers = threads < 1 ? 1 : threads;
  std::vector<Block> slots(static_cast<std::size_t>(workers + 2));
  runtime::ChunkPipeline<Block> pipeline(
      workers, std::move(slots), [&parse, &blocks](Block& block) {
        blocks[block.file]->read(block.index, block.buffer, block.begin, block.size);
        const LineBlock lines{std::string_view(block.buffer.data() + block.begin, block.size),
                              block.index, block.file};
        block.bad = !detail::parse_block(parse, lines, block.partial, block.badLine);
      });
  std::size_t nextFile = 0;
  std::size_t nextBlock = 0;
  pipeline.run(
      [&](Block& block) {
        while (nextFile < blocks.size() && nextBlock == blocks[nextFile]->block_count()) {
          ++nextFile;
          nextBlock = 0;
        }
        if (nextFile == blocks.size()) return false;
        block.partial = Partial{};
        block.bad = false;
        block.file = nextFile;
        block.index = nextBlock++;
        return true;
      },
      [&](Block& block) {
        if (block.bad) {
          const std::size_t linesBefore = blocks[block.file]->lines_before(block.index);
          throw_line_fault(shown[block.file], linesBefore, block.badLine);
        }
        merge(block.file, block.partial);
      });
}

// The lines of the file, counted on the threads.
std::size_t count_lines(const std::filesystem::path& file, const std::string& shown, int threads);

}  // namespace texture
