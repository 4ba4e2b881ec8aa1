// The .ctf map: the first line "Channel Text File", header lines of a key and values, "Phases N"
// and N phase lines (lattice lengths, angles, name, Laue group, space group, ...), then the column
// line "Phase X Y Bands Error Euler1 Euler2 Euler3 MAD BC BS" and one line a point, tab
// separated, Euler angles in degrees; phase 0 is a point not indexed. X and Y, and the header's
// XStep and YStep, are kept for the points' positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_phases.h"
#include "maps/record_fields.h"
#include "maps/texture_format.h"

namespace maps {

// Whether a first line is the mark of a .ctf.
bool is_ctf_first_line(std::string_view line);

// Where the data lines keep what is read of them, found by name in the column line.
struct CtfColumns {
  std::size_t phase = 0;
  std::array<std::size_t, 3> euler{5, 6, 7};
  std::size_t fields = 8;  // the fields a data line needs
  // X and Y, where the column line names them; kNoColumn otherwise.
  static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
  std::size_t x = kNoColumn, y = kNoColumn;
};

// The header's lines after the first, one at a time.
class CtfHeaderReader {
 public:
  explicit CtfHeaderReader(std::string name) : name_(std::move(name)) {}
  // Returns true for the column line, after which the data begin. InputFileError "NAME:LINE:
  // why" for a phase line or a column line that cannot be read, or a data line before the
  // column line.
  bool take(std::string_view line, std::int64_t lineNumber);
  // After the column line: the phases and the columns. Before it (the file ended in its header):
  // InputFileError at the last line.
  const std::vector<MapPhase>& phases() const { return phases_; }
  const CtfColumns& columns() const { return columns_; }
  double x_step() const { return xStep_; }  // 0: not given
  double y_step() const { return yStep_; }
  [[noreturn]] void check_complete(std::int64_t lastLine) const;

 private:
  std::string name_;
  std::vector<MapPhase> phases_;
  std::int64_t phaseLinesDue_ = -1;  // after "Phases N": the phase lines still to come
  CtfColumns columns_;
  double xStep_ = 0.0, yStep_ = 0.0;
};

struct CtfPointRule {
  CtfColumns columns;
  int phaseTaken = 1;
  int phaseCount = 1;
  bool positions = false;  // X and Y are read too (and a line needs them)
};

ReadPoint read_ctf_point(std::string_view line, const CtfPointRule& rule);

// The .ctf as a format of the table: marked by its first line.
std::unique_ptr<FormatReading> open_ctf_reading(const std::string& file);

}  // namespace maps
