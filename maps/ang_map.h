// The .ang map: a '#' header of phases (`# Phase N`, `# MaterialName`, `# Symmetry`,
// `# LatticeConstants`, `# hklFamilies`) and the grid, then one line a point:
//   phi1 Phi phi2 x y IQ CI phase [further columns]
// angles in radians; a point whose three angles are 4 pi was not indexed. The grid (`# GRID:
// SqrGrid` or `HexGrid`, `# XSTEP`, `# YSTEP`) is kept for the points' positions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_phases.h"
#include "maps/point_map.h"
#include "maps/record_fields.h"
#include "maps/texture_format.h"

namespace maps {

// The header's '#' lines, one at a time, before the first data line. A file whose header has a
// `# Symmetry` line is an .ang; faults are kept until the reader knows that it is one.
class AngHeaderReader {
 public:
  void take(std::string_view line, std::int64_t lineNumber);
  bool is_ang() const { return sawSymmetry_; }
  // Whether the lines so far hold keys of an .ang header (`# Phase`, `# MaterialName`, `# GRID`,
  // ...): a file that ends there is an .ang cut short rather than an empty list.
  bool looks_like_ang() const { return sawAngKey_; }
  // Whether the lines so far hold the marks that only an .ang header has (`# Phase`,
  // `# MaterialName`, `# hklFamilies`, `# GRID`): without `# Symmetry` such a file is an .ang
  // that lacks it, not a list with comments.
  bool has_ang_marks() const { return sawAngMark_; }
  // The phases of the header, in order; InputFileError "NAME:LINE: why" for the first fault of
  // the header, or a phase without its `# Symmetry`.
  std::vector<MapPhase> finish(const std::string& name) const;
  GridKind grid() const { return grid_; }
  double x_step() const { return xStep_; }  // 0: not given
  double y_step() const { return yStep_; }

 private:
  void fault(std::int64_t lineNumber, std::string why);

  std::vector<MapPhase> phases_;
  std::vector<std::int64_t> phaseLines_;  // the line of each `# Phase N`
  std::vector<bool> phaseSymmetry_;       // whether each one has its `# Symmetry`
  MapPhase headerPhase_;                  // the fields before any `# Phase N`
  bool headerHasSymmetry_ = false;
  bool sawSymmetry_ = false;
  bool sawAngKey_ = false;
  bool sawAngMark_ = false;
  std::int64_t faultLine_ = 0;
  std::string faultWhy_;
  GridKind grid_ = GridKind::square;
  double xStep_ = 0.0, yStep_ = 0.0;
};

// How the data lines of an .ang are read: the phase taken, and what else is a valid phase id.
struct AngPointRule {
  int phaseTaken = 1;
  bool onePhase = true;      // a file of one phase: id 0 is that phase too
  std::vector<int> numbers;  // the header's phase numbers
  std::optional<double> minCi;
};

// One data line (not blank, not a comment), with its x, y and phase id; LineFault for a line
// short of columns, a field that is not a number, or a phase id not in the header.
ReadPoint read_ang_point(std::string_view line, const AngPointRule& rule);

// The .ang as a format of the table: recognised by a `# Symmetry` line in its '#' header.
std::unique_ptr<FormatReading> open_ang_reading(const std::string& file);

}  // namespace maps
