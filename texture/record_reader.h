// Reading the fixed-format result files: one record of blank-separated numbers per line, as
// the programs write them with F8.4 or F16.9 fields and two blanks between the fields.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace texture {

inline constexpr int kMaxRecordFields = 4;

struct Record {
  std::array<double, kMaxRecordFields> value{};  // fields past the record's width stay 0
  int line = 0;                                  // 1-based line number in its file

  bool finite() const;
};

// Every line of the file must hold exactly fieldCount numbers. A field may be a decimal
// number, NaN, Infinity or -Infinity (also Inf, -Inf), or a run of asterisks, the mark of a
// value too wide for its field, which is read as NaN. Throws runtime::PlotError naming the file
// (and the line) for a file that cannot be read or a line that is not such a record.
std::vector<Record> read_records(const std::filesystem::path& file, int fieldCount);

// One line of such a file as a record (line left 0), for the streaming reader: throws
// LineFault{why, lineInBlock} for a line that is not a record of fieldCount numbers;
// std::invalid_argument for a fieldCount outside 1 to kMaxRecordFields.
Record parse_record(std::string_view line, int fieldCount, std::size_t lineInBlock);

// A line of blanks, tabs and a carriage return only, or none: no record, and no fault (as
// texpole's readers take it); the readers pass over it.
bool blank_line(std::string_view line);

// The records of a file: its lines but the blank ones, counted on the threads.
std::size_t count_records(const std::filesystem::path& file, const std::string& shown, int threads);

// Throws runtime::PlotError "cannot read <file>: no such file" (or "it is a folder").
void check_input_file(const std::filesystem::path& file);

// Throws runtime::PlotError unless dir is a folder that exists.
void check_input_folder(const std::filesystem::path& dir);

}  // namespace texture
