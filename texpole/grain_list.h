// The grains of a measured texture (`texpole --grains FILE`): an orientation list of Bunge angles
// with optional weights, read and checked whole before the run, and each grain's orientation as
// the grain loop takes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/types.h"

namespace texpole {

// One orientation of the list: Bunge angles in degrees as read (any finite value), in the
// right-handed RD, TD, ND sample frame, and its weight (finite, positive).
struct ListedGrain {
  kernel::BungeAngles angles;
  double weight = 1.0;
};

struct GrainList {
  std::vector<ListedGrain> grains;  // in file order; lines of weight 0 are left out
  double weightSum = 0.0;           // the weights added in file order; positive
};

// The most grains a run can have (its grain count is a 32-bit integer).
inline constexpr std::size_t kMostListedGrains = 2147483647;

// Reads the list from lines of text, fed in pieces of any size (a line may span pieces).
// A line is blank, a comment (its first non-blank character is '#'), or a record: fields split
// by blanks, tabs or one comma, each a decimal number (std::from_chars, an optional '+'):
//   phi1 Phi phi2            weight 1
//   phi1 Phi phi2 weight
//   grain variant system force weight phi1 Phi phi2   (a row of ORIENTATIONS.TXT)
// A carriage return before the line end and a UTF-8 byte-order mark at the start are ignored.
// Every fault throws runtime::InputFileError "NAME:LINE: why" (or "NAME: why" for the list as a
// whole): a line that is not a record, an angle that is not finite, a weight that is negative or
// not finite, weights whose sum overflows, no grain of positive weight.
class GrainListParser {
 public:
  explicit GrainListParser(std::string name);
  void feed(std::string_view text);
  // The list, after the last piece.
  GrainList finish();

 private:
  void take_line(std::string_view line);

  std::string name_;
  std::string pending_;  // the start of a line that a piece cut
  std::int64_t lineNumber_ = 0;
  std::int64_t records_ = 0;  // records read, those of weight 0 included
  GrainList list_;
};

// The list of a whole text (tests, fuzzing).
GrainList parse_grain_list(std::string_view text, const std::string& name);

// The list in the file at path, named by path in messages; a file that cannot be opened or
// read, or a folder, throws runtime::InputFileError too.
GrainList read_grain_list(const std::string& path);

// Grain i's weight scaled so that the list's weights sum to its number of grains (exactly 1 for
// every grain when all weights are 1): the factor of its rows in ORIENTATIONS.TXT.
double normalised_weight(const GrainList& list, std::size_t i);

// The orientation of a listed grain as the grain loop takes it: the ideal orientation d, the
// crystal direction along RD, and n, the crystal direction along ND, are columns 1 and 3 of the
// grain's matrix g (kernel::bunge_matrix), each with -0 made +0 and normalised once with norm
// (as a texture component's pair); then identity_rotation, as for the first grain of a run (R the
// identity, y = d). The classic sample axis 2 is then d x n = -TD.
void listed_orientation(const ListedGrain& grain, kernel::Vec3& d, kernel::Vec3& n, kernel::Mat3& R,
                        kernel::Vec3& y);

}  // namespace texpole
