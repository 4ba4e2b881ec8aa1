// Reading texpole's ORIENTATIONS.TXT: per grain a row for the grain (variant 0) and one per
// ranked twin variant, with the volume fraction (weight) and the Bunge Euler angles of each
// orientation in the right-handed sample frame RD = x, TD = y, ND = z.
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/types.h"
#include "maps/texture_part.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"

namespace texture {

struct OrientationRow {
  int grain = 0;
  int variant = 0;  // 0 the grain itself, n the twin variant ranked n
  double weight = 0.0;
  kernel::BungeAngles angles;  // degrees; g = kernel::bunge_matrix(angles)
};

struct Orientations {
  std::string file;  // as shown in messages and pictures
  std::vector<OrientationRow> rows;
  int grainCount = 0;  // rows of variant 0
  int skipped = 0;     // rows whose angles or weight are not finite
};

// Throws runtime::PlotError naming the file and line for a line that is not a row of the eight
// columns (grain variant system force weight phi1 Phi phi2); lines starting with '#' are
// the header. Every row in memory: for tests and small runs; the pictures stream the file
// through stream_orientations.
Orientations read_orientations(const std::filesystem::path& file, int threads = 1);

// The rows a picture leaves out and why: an angle that is not finite, or a weight that is not
// finite or is below 0.
struct SkippedRows {
  std::size_t angles = 0;
  std::size_t weights = 0;
  std::size_t total() const { return angles + weights; }
};

// "ORIENTATIONS.TXT: 334 rows skipped: 300 with an angle not finite, 34 with a weight below 0
// or not finite", for the picture and standard error; nothing when no row was skipped.
std::optional<std::string> skipped_rows_note(const std::string& file, const SkippedRows& skipped);

// Throws runtime::PlotError unless the file is there to be read.
void check_orientation_file(const std::filesystem::path& file);

// What a line of the file is.
enum class RowKind { none, row, skipped };  // header or blank; a row; a row not finite

// One line: a row into row, or none for the header and blank lines, or skipped for a row whose
// weight or angles are not finite (or the weight below 0). Throws LineFault{why, lineInBlock}.
RowKind parse_orientation_row(std::string_view line, std::size_t lineInBlock, OrientationRow& row);

// Whether the file's header says it is one part ("# run: parts = 1", texevolve's files): every
// row is a whole grain (a grain turned into a twin orientation is still a grain), so the streams
// and readers below take each row as a grain's own row (variant 0), and the part options
// (--matrix, --twins, --variant, --before) have nothing to choose.
bool is_one_part_file(const std::filesystem::path& file);

// ORIENTATIONS.TXT through the streaming reader (record_stream.h): onRow(row, part) on a
// worker thread for every finite row of a block, into the block's Part, which also counts
// the block's grains (rows of variant 0, finite or not) and skipped rows in the members
// grainCount and skipped (and, in a member skippedWeights where the Part has one, those skipped
// for their weight, the others for an angle); merge(part) on the calling thread in file order. An
// onRow that takes a third argument is also given the offset of the row's line in its block's text.
template <class Part, class OnRow, class Merge>
void stream_orientations(const std::filesystem::path& file, int threads, OnRow&& onRow,
                         Merge&& merge) {
  const bool onePart = is_one_part_file(file);
  stream_lines<Part>(
      file, runtime::display_name(file), threads,
      [&onRow, onePart](const LineBlock& block, Part& part) {
        OrientationRow row;
        for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
          const RowKind kind = parse_orientation_row(line, lineInBlock, row);
          if (kind == RowKind::none) return;
          if (onePart) row.variant = 0;  // a whole grain, whatever it went through
          if (row.variant == 0) ++part.grainCount;
          if (kind == RowKind::skipped) {
            ++part.skipped;
            if constexpr (requires { part.skippedWeights; }) {
              if (!(std::isfinite(row.weight) && row.weight >= 0.0)) ++part.skippedWeights;
            }
          } else if constexpr (std::is_invocable_v<OnRow&, const OrientationRow&, Part&,
                                                   std::size_t>) {
            onRow(row, part, static_cast<std::size_t>(line.data() - block.text.data()));
          } else {
            onRow(row, part);
          }
        });
      },
      std::forward<Merge>(merge));
}

// A line that parse_orientation_row has already taken (a file read a second time), read again
// for what a picture uses: the variant and weight into row, then, if wanted(row) says, the
// angles, the same values as parse_orientation_row gives; the grain is not read. True for a
// row that is finite and wanted. A line that does not read so (the file changed in between)
// goes through parse_orientation_row, with its LineFault.
template <class Wanted>
bool parse_checked_orientation_row(std::string_view line, std::size_t lineInBlock, Wanted&& wanted,
                                   OrientationRow& row);

namespace detail {

inline bool is_row_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The field from at on (at on its first character): parsed, at moved past it and the blanks
// after it. False at the end of the line or for a field that is not a number.
inline bool next_row_field(const char*& at, const char* end, double& value) {
  if (at == end) return false;
  const char* stop = at;
  while (stop != end && !is_row_blank(*stop)) ++stop;
  if (!parse_number(at, stop, value)) return false;
  at = stop;
  while (at != end && is_row_blank(*at)) ++at;
  return true;
}

inline bool skip_row_field(const char*& at, const char* end) {
  if (at == end) return false;
  while (at != end && !is_row_blank(*at)) ++at;
  while (at != end && is_row_blank(*at)) ++at;
  return true;
}

}  // namespace detail

template <class Wanted>
bool parse_checked_orientation_row(std::string_view line, std::size_t lineInBlock, Wanted&& wanted,
                                   OrientationRow& row) {
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at != end && detail::is_row_blank(*at)) ++at;
  if (at == end || *at == '#') return false;
  double variant = 0.0, weight = 0.0, phi1 = 0.0, Phi = 0.0, phi2 = 0.0;
  const bool read = detail::skip_row_field(at, end) && detail::next_row_field(at, end, variant) &&
                    detail::skip_row_field(at, end) && detail::skip_row_field(at, end) &&
                    detail::next_row_field(at, end, weight) && variant >= 0.0 && variant <= 12.0;
  if (!read) return parse_orientation_row(line, lineInBlock, row) == RowKind::row && wanted(row);
  if (!std::isfinite(weight) || weight < 0.0) return false;
  row.variant = static_cast<int>(variant);
  row.weight = weight;
  if (!wanted(row)) return false;
  if (!detail::next_row_field(at, end, phi1) || !detail::next_row_field(at, end, Phi) ||
      !detail::next_row_field(at, end, phi2) || at != end) {
    return parse_orientation_row(line, lineInBlock, row) == RowKind::row;
  }
  row.angles = {phi1, Phi, phi2};
  return std::isfinite(phi1) && std::isfinite(Phi) && std::isfinite(phi2);
}

// The value of the run's header line "# run: <key> = <value>" (a line end's CR left out): the
// first such line among the '#' lines that open the file; none when there is none (a file of
// an earlier version). The one scan of the header, for every key twinplot reads back.
std::optional<std::string> run_header_value(const std::filesystem::path& file,
                                            std::string_view key);

// How the run's grains were made, as its header says: the points of a map ("# run: map =
// yes"), the orientations of a list ("# run: list = FILE"), else drawn (or a file of an earlier
// version).
maps::TexturePart::RunOf run_source(const std::filesystem::path& file);

// The note, for standard error and the foot of the picture, when the file's header says the run
// computed more grains ("# run: grains = N") than the file holds (a run cut short); none when it
// holds them all or its header does not say (a file of an earlier version).
std::optional<std::string> short_run_note(const std::filesystem::path& file, std::size_t grains);

// Variant n (1..12) carries volume in some grain: index n-1.
std::vector<bool> variants_with_volume(const Orientations& orientations);

}  // namespace texture
