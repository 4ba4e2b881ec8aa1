// A column table (`--columns A,B,C[,W]`): rows of fields split at blanks, tabs or commas, '#'
// comments, and optionally a first line of column names; phi1, Phi, phi2 and a weight taken
// from the columns named by 1-based number or by the names of that line; with `--xy X,Y` the
// points' map positions too.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/record_fields.h"
#include "maps/texture_format.h"

namespace maps {

// The items of --columns: 3 or 4 non-empty words split at commas; nullopt otherwise.
std::optional<std::vector<std::string>> parse_column_choice(std::string_view text);

// The items of --xy: 2 non-empty words split at a comma (x, then y); nullopt otherwise.
std::optional<std::vector<std::string>> parse_xy_choice(std::string_view text);

// Whether the table's first non-comment line is a line of names: its first field is no number.
bool is_heading_line(std::string_view line);

// Up to fields.size() fields of a table row split at blanks, tabs or a comma (with blanks about
// it); a trailing separator ends nothing. Returns the count as split_blank_fields does.
std::size_t split_table_fields(std::string_view line, std::span<std::string_view> fields);

struct TableRule {
  std::array<std::size_t, 4> column{};  // 0-based: phi1, Phi, phi2, weight
  bool weighted = false;
  std::size_t fields = 3;                        // the fields a row needs
  std::optional<std::array<std::size_t, 2>> xy;  // 0-based: x, y (--xy)
  std::optional<std::size_t> phase;              // 0-based: the phase id (--phase-column)
  std::optional<int> phaseKept;                  // --phase V: only rows of id V are grains
};

// The columns of the choice (and of xy, empty or two items, and of the phase column, empty:
// none); a name is looked up in the heading's fields (exactly, else in any case). LineFault for
// a number below 1, a name without a heading line or not in it.
TableRule table_rule(const std::vector<std::string>& choice,
                     const std::optional<std::string>& heading,
                     const std::vector<std::string>& xy = {}, const std::string& phase = {});

// What the summary line says of the choice: "phi1 2, Phi 3, phi2 4, weight 5" (1-based),
// ", x 6, y 7" with --xy, ", phase 8" with --phase-column.
std::string table_rule_text(const TableRule& rule);

// One row. With a phase column: a row of id 0 is not indexed, one of another id than
// phaseKept of another phase; LineFault for an id that is not a whole number.
ReadPoint read_table_row(std::string_view line, const TableRule& rule);

// The column table as a format of the table: any file read with --columns.
std::unique_ptr<FormatReading> open_table_reading(const std::string& file);

}  // namespace maps
