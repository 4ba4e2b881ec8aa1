// The grains of a measured texture (`texpole --grains FILE`): an orientation list of Bunge angles
// with optional weights, ORIENTATIONS.TXT, an EBSD map (.ang, .ctf) or a column table,
// recognised by content (texture_format.h) and read and checked whole (on threads, in chunks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/bunge.h"
#include "maps/list_source.h"
#include "maps/sample_frame.h"
#include "maps/texture_part.h"

namespace maps {

// One orientation of the list: Bunge angles in degrees (any finite value: as read, or turned
// from radians or from the file's axes), in the right-handed RD, TD, ND sample frame, and its
// weight (finite, positive). 32 bytes: a million grains take 30.5 MiB.
struct ListedGrain {
  kernel::BungeAngles angles;
  double weight = 1.0;
};

// The weights are summed, and weight the grains' strains, at the scale 2^weightExponent, at
// which the largest weight lies in [1, 2): no sum over- or underflows, whatever the scale of the
// weights. A power of two changes no bit of a weight that stays a normal number, so where the
// weights' own sums fit a double, the report and ORIENTATIONS.TXT are what those sums give.
struct GrainList {
  std::vector<ListedGrain> grains;  // in file order; lines of weight 0 are left out
  int weightExponent = 0;
  double scaledWeightSum = 0.0;  // the scaled weights added in file order; positive
};

// The most grains a run can have (its grain count is a 32-bit integer).
inline constexpr std::size_t kMostListedGrains = 2147483647;

// How --grains reads its file (the options of the command line).
struct GrainReadOptions {
  std::optional<std::string> phase;  // --phase NAME|NUMBER: the map phase to twin
  std::optional<double> minCi;       // --min-ci X: .ang points of a lower CI are left out
  bool assumeFcc = false;            // --assume-fcc: twin a phase not shown face-centred
  bool twinned = true;  // the texture is twinned (texpole, texevolve, twinmap): a map phase
                        // must be shown face-centred; false: drawn as it is (twinplot)
  std::vector<std::string> columns;  // --columns A,B,C[,W]: a column table; empty: none
  bool radians = false;              // --radians: the list's or table's angles are radians
  SampleFrame frame;                 // --rd, --nd
  int threads = 1;                   // the threads that parse
  std::vector<std::string> xy;       // --xy X,Y: a column table's map positions; empty: none
  std::string phaseColumn;           // --phase-column C: a column table's phase ids; empty: none
  TexturePart part;                  // the rows of ORIENTATIONS.TXT taken; every row by default
};

// What was read, and the lines for standard error (without "texpole: " and the line end): for a
// map or a column table the summary of what was read, then any warnings.
struct GrainReading {
  GrainList list;
  std::vector<std::string> notes;
  bool map = false;  // the grains are the points of a map (.ang, .ctf)
};

// Reads the grains of a file, recognised by its content:
// - an .ang map (a `# Symmetry` line in its '#' header before the first data line),
// - a .ctf map (its first line is "Channel Text File"),
// - with options.columns, a column table,
// - ORIENTATIONS.TXT (its header's last comment names its columns), read as the list below,
//   and of it options.part,
// - else an orientation list, of lines each blank, a
//   comment (its first non-blank character is '#'), or a record of fields split by blanks, tabs
//   or one comma, each a decimal number (std::from_chars, an optional '+'):
//     phi1 Phi phi2            weight 1
//     phi1 Phi phi2 weight
//     grain variant system force weight phi1 Phi phi2   (a row of ORIENTATIONS.TXT)
// Lines end at "\n", "\r\n" or a lone "\r"; a UTF-8 byte-order mark at the start is ignored.
// The grains come in file order, each at its Bunge angles in degrees in the RD, TD, ND frame of
// options.frame, whatever the thread count.
// Every fault of the file throws runtime::InputFileError "NAME:LINE: why" (or "NAME: why" for the
// file as a whole): a line longer than kLongestLine, a line that is not a record, an angle that
// is not finite, a weight that is negative or not finite, no grain
// of positive weight, a map whose header or data lines cannot be read. An option that does not
// fit the file, and a map without one m-3m phase to take, throw runtime::UsageError.
GrainReading read_grains(ListSource& source, const std::string& name,
                         const GrainReadOptions& options);

// The grains of the file at path (a FIFO or a device too), named by path in messages; a file
// that cannot be opened or read, a folder, or an HDF5 map throws runtime::InputFileError too. A
// stop signal while the file is opened or read throws runtime::Interrupted, as at a prompt.
GrainReading read_grains_file(const std::string& path, const GrainReadOptions& options);

// The orientation list of a whole text with no options (tests, fuzzing).
GrainList parse_grain_list(std::string_view text, const std::string& name);

// The orientation list in the file at path with no options.
GrainList read_grain_list(const std::string& path);

// Grain i's weight at the list's scale: its weight in the polycrystal sum.
double scaled_weight(const GrainList& list, std::size_t i);

// Grain i's weight scaled so that the list's weights sum to its number of grains (exactly 1 for
// every grain when all weights are equal): the factor of its rows in ORIENTATIONS.TXT.
double normalised_weight(const GrainList& list, std::size_t i);

}  // namespace maps
