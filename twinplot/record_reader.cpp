// Reading the fixed-format result files. Fields are split at blanks rather than cut at
// columns: the programs always leave two blanks between fields, and a file edited by hand
// with other widths still reads.
#include "twinplot/record_reader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "twinplot/plot_error.h"

namespace twinplot {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// An empty view would pass too, since nothing in it differs from '*'; parse_line never hands one
// over, because its fields hold at least one character.
bool all_asterisks(std::string_view field) {
  return field.find_first_not_of('*') == std::string_view::npos;
}

// A field as the programs' Fw.d rendering writes it. from_chars also takes "nan", "inf" and
// "infinity" in any case, which covers the non-finite renderings; it takes no '+', and
// neither does Fw.d write one.
bool parse_field(std::string_view field, double& value) {
  // Fw.d fills the field with asterisks when a number does not fit its width. Such a field becomes
  // NaN rather than an error, so the line keeps its place among the records and finite() tells it
  // apart.
  if (all_asterisks(field)) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  // The whole field must be used up: "1.5x" stops at the x and is refused. So is a number out of a
  // double's range, such as "1e999".
  return error == std::errc() && stop == end;
}

std::string quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string shown(text.substr(0, kLongest));
  for (char& c : shown) {
    // The cast keeps bytes from 0x80 up, negative where char is signed, from being taken for
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "'" + shown + (text.size() > kLongest ? "...'" : "'");
}

[[noreturn]] void line_error(const std::filesystem::path& file, int line,
                             const std::string& message) {
  throw PlotError(display_name(file) + ":" + std::to_string(line) + ": " + message);
}

// Walks the line blank run by blank run. fieldCount must not exceed the slots of Record::value,
// which is filled from the front.
Record parse_line(const std::filesystem::path& file, int lineNumber, std::string_view line,
                  int fieldCount) {
  const std::string expected =
      "a record of " + std::to_string(fieldCount) + " numbers separated by blanks";
  Record record;
  record.line = lineNumber;
  int fields = 0;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && is_blank(line[at])) ++at;
    // Blanks at the end of a line lead here and do not count as a further field.
    if (at == line.size()) break;
    std::size_t stop = at;
    while (stop < line.size() && !is_blank(line[stop])) ++stop;
    const std::string_view field = line.substr(at, stop - at);
    // Tested before the field is parsed, so that value is not written at index fieldCount.
    if (fields == fieldCount) {
      line_error(file, lineNumber,
                 "more than " + std::to_string(fieldCount) + " fields, expected " + expected);
    }
    if (!parse_field(field, record.value[fields])) {
      line_error(file, lineNumber, quoted(field) + " is not a number, expected " + expected);
    }
    ++fields;
    at = stop;
  }
  if (fields == 0) line_error(file, lineNumber, "empty line, expected " + expected);
  if (fields < fieldCount) {
    line_error(file, lineNumber,
               "only " + std::to_string(fields) + " of " + std::to_string(fieldCount) +
                   " fields, expected " + expected);
  }
  return record;
}

}  // namespace

// Looks at every slot of value, including those past fieldCount that parse_line leaves as Record
// initialises them.
bool Record::finite() const {
  for (double v : value) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Works on the text of the path alone: "run/./a/../b" shows as "run/b", with no look at the disk.
std::string display_name(const std::filesystem::path& file) {
  return file.lexically_normal().string();
}

void check_input_folder(const std::filesystem::path& dir) {
  // With an error code status() does not throw, so a failure ends in a PlotError below.
  std::error_code statusError;
  const auto status = std::filesystem::status(dir, statusError);
  if (!std::filesystem::exists(status)) {
    throw PlotError("cannot read the folder " + display_name(dir) + ": no such folder");
  }
  if (!std::filesystem::is_directory(status)) {
    throw PlotError(display_name(dir) + " is a file, not a folder: give the folder that holds " +
                    "the result files");
  }
}

// Record i comes from line i + 1. An empty file gives an empty vector, not an error; a blank line
// throws.
std::vector<Record> read_records(const std::filesystem::path& file, int fieldCount) {
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (!std::filesystem::exists(status)) {
    throw PlotError("cannot read " + display_name(file) + ": no such file");
  }
  // Asked before opening, as some platforms open a folder like a file and fail only on reading.
  if (std::filesystem::is_directory(status)) {
    throw PlotError("cannot read " + display_name(file) + ": it is a folder, not a file");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw PlotError("cannot read " + display_name(file) + ": " + std::strerror(errno));
  }
  std::ostringstream whole;
  whole << in.rdbuf();
  if (in.bad()) {
    throw PlotError("cannot read " + display_name(file) + ": " + std::strerror(errno));
  }
  const std::string text = std::move(whole).str();

  std::vector<Record> records;
  int lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its newline. In "1 2\n3 4" the second line runs from 4 to 7, and at =
    // 8 ends the loop; a final newline adds no empty record.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    // Binary mode leaves the '\r' of a CRLF ending in place, where it would otherwise stick to the
    // last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    records.push_back(parse_line(file, lineNumber, line, fieldCount));
    at = end + 1;
  }
  return records;
}

}  // namespace twinplot
