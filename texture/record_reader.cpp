// Reading the fixed-format result files. Fields are split at blanks rather than cut at
// columns: the programs always leave two blanks between fields, and a file edited by hand
// with other widths still reads.
#include "texture/record_reader.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/plot_error.h"
#include "texture/record_stream.h"

namespace texture {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Also true for an empty field, but parse_record never passes one: it skips blanks first, so a
// field has at least one character.
bool all_asterisks(std::string_view field) {
  return field.find_first_not_of('*') == std::string_view::npos;
}

// A field as the programs' Fw.d rendering writes it, through parse_number: it also takes
// "nan", "inf" and "infinity" in any case, which covers the non-finite renderings; it takes
// no '+', and neither does Fw.d write one.
bool parse_field(std::string_view field, double& value) {
  // Tested before parse_number, which knows no asterisks and would turn the field down.
  if (all_asterisks(field)) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return parse_number(field, value);
}

std::string quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string shown(text.substr(0, kLongest));
  for (char& c : shown) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, out of this test: where char is signed
    // they are negative and would be replaced too.
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "'" + shown + (text.size() > kLongest ? "...'" : "'");
}

std::string expected(int fieldCount) {
  return "a record of " + std::to_string(fieldCount) + " numbers separated by blanks";
}

// The number stays relative to the block, as a worker does not know how many lines precede it;
// stream_lines adds those when it reports the fault.
[[noreturn]] void line_error(std::size_t lineInBlock, const std::string& message) {
  throw LineFault{message, lineInBlock};
}

}  // namespace

Record parse_record(std::string_view line, int fieldCount, std::size_t lineInBlock) {
  // Keeps the writes to record.value[fields] below inside the array.
  if (fieldCount < 1 || fieldCount > kMaxRecordFields) {
    throw std::invalid_argument("parse_record: a record has 1 to " +
                                std::to_string(kMaxRecordFields) + " fields");
  }
  // '\r' is no blank to is_blank, so in a file with CRLF line ends it would stick to the last
  // field and make it unreadable.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  Record record;
  int fields = 0;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) break;
    if (fields < fieldCount) {
      const char* p = line.data() + at;
      // The quick path for plain decimals. p moves only on success, so after a failure the field
      // is still whole for the general path below. In "  0.5000  12.0" the first field starts at 2
      // and leaves at on 8, the blank after it.
      if (parse_plain_number(
              p, line.data() + line.size(), [](char c) { return is_blank(c); },
              record.value[fields])) {
        ++fields;
        at = static_cast<std::size_t>(p - line.data());
        continue;
      }
    }
    std::size_t stop = at;
    while (stop < line.size() && !is_blank(line[stop])) ++stop;
    const std::string_view field = line.substr(at, stop - at);
    // Must come before parse_field: with fieldCount 4 a fifth field would be written past the end
    // of value. So "1 2 x" read for 2 fields is reported as too long, not as a bad number.
    if (fields == fieldCount) {
      line_error(lineInBlock, "more than " + std::to_string(fieldCount) + " fields, expected " +
                                  expected(fieldCount));
    }
    if (!parse_field(field, record.value[fields])) {
      line_error(lineInBlock, quoted(field) + " is not a number, expected " + expected(fieldCount));
    }
    ++fields;
    at = stop;
  }
  if (fields == 0) line_error(lineInBlock, "empty line, expected " + expected(fieldCount));
  if (fields < fieldCount) {
    line_error(lineInBlock, "only " + std::to_string(fields) + " of " + std::to_string(fieldCount) +
                                " fields, expected " + expected(fieldCount));
  }
  return record;
}

bool blank_line(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Lines are not parsed here, so a malformed line counts as a record too.
std::size_t count_records(const std::filesystem::path& file, const std::string& shown,
                          int threads) {
  std::size_t records = 0;
  stream_lines<std::size_t>(
      file, shown, threads,
      [](const LineBlock& block, std::size_t& blockRecords) {
        blockRecords = 0;
        for_each_line(block, [&](std::string_view line, std::size_t) {
          if (!blank_line(line)) ++blockRecords;
        });
      },
      [&records](std::size_t& blockRecords) { records += blockRecords; });
  return records;
}

bool Record::finite() const {
  // Looks at unused places as well; they hold 0 and cannot change the answer. A field of
  // asterisks, stored as NaN, makes it false.
  for (double v : value) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

void check_input_folder(const std::filesystem::path& dir) {
  std::error_code statusError;
  // With the error_code overload a failed lookup does not throw filesystem_error, so a missing
  // folder reaches the message below.
  const auto status = std::filesystem::status(dir, statusError);
  if (!std::filesystem::exists(status)) {
    throw runtime::PlotError("cannot read the folder " + runtime::display_name(dir) +
                             ": no such folder");
  }
  if (!std::filesystem::is_directory(status)) {
    throw runtime::PlotError(runtime::display_name(dir) +
                             " is a file, not a folder: give the folder that holds " +
                             "the result files");
  }
}

void check_input_file(const std::filesystem::path& file) {
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (!std::filesystem::exists(status)) {
    throw runtime::PlotError("cannot read " + runtime::display_name(file) + ": no such file");
  }
  // Turns down folders rather than asking for a regular file, so a pipe passes and stream_lines
  // reads it in turn.
  if (std::filesystem::is_directory(status)) {
    throw runtime::PlotError("cannot read " + runtime::display_name(file) +
                             ": it is a folder, not a file");
  }
}

std::vector<Record> read_records(const std::filesystem::path& file, int fieldCount) {
  check_input_file(file);
  struct Part {
    std::vector<Record> records;
    std::size_t lines = 0;
  };
  std::vector<Record> records;
  int linesBefore = 0;
  stream_lines<Part>(
      file, runtime::display_name(file), 1,
      [fieldCount](const LineBlock& block, Part& part) {
        // Blank lines give no record but are in this count, which keeps the numbers of later lines
        // right.
        part.lines = for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
          if (blank_line(line)) return;
          part.records.push_back(parse_record(line, fieldCount, lineInBlock));
          part.records.back().line = static_cast<int>(lineInBlock);
        });
      },
      [&](Part& part) {
        for (Record& record : part.records) {
          record.line += linesBefore;
          records.push_back(record);
        }
        linesBefore += static_cast<int>(part.lines);
      });
  return records;
}

}  // namespace texture
