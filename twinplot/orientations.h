// Reading texpole's ORIENTATIONS.TXT: per grain a row for the grain (variant 0) and one per
// ranked twin variant, with the volume fraction (weight) and the Bunge Euler angles of each
// orientation in the right-handed sample frame RD = x, TD = y, ND = z.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/types.h"
#include "twinplot/record_reader.h"
#include "twinplot/record_stream.h"

namespace twinplot {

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

// Throws PlotError naming the file and line for a line that is not a row of the eight
// columns (grain variant system force weight phi1 Phi phi2); lines starting with '#' are
// the header. Every row in memory: for tests and small runs; the pictures stream the file
// through stream_orientations.
Orientations read_orientations(const std::filesystem::path& file, int threads = 1);

// Throws PlotError unless the file is there to be read.
void check_orientation_file(const std::filesystem::path& file);

// What a line of the file is.
enum class RowKind { none, row, skipped };  // header or blank; a row; a row not finite

// One line: a row into row, or none for the header and blank lines, or skipped for a row whose
// weight or angles are not finite (or the weight below 0). Throws BadLine{lineInBlock, why}.
RowKind parse_orientation_row(std::string_view line, std::size_t lineInBlock, OrientationRow& row);

// ORIENTATIONS.TXT through the streaming reader (record_stream.h): onRow(row, part) on a
// worker thread for every finite row of a block, into the block's Part, which also counts
// the block's grains (rows of variant 0, finite or not) and skipped rows in the members
// grainCount and skipped; merge(part) on the calling thread in file order.
template <class Part, class OnRow, class Merge>
void stream_orientations(const std::filesystem::path& file, int threads, OnRow&& onRow,
                         Merge&& merge) {
  stream_lines<Part>(
      file, display_name(file), threads,
      [&onRow](const LineBlock& block, Part& part) {
        OrientationRow row;
        for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
          const RowKind kind = parse_orientation_row(line, lineInBlock, row);
          if (kind == RowKind::none) return;
          if (row.variant == 0) ++part.grainCount;
          if (kind == RowKind::skipped) {
            ++part.skipped;
          } else {
            onRow(row, part);
          }
        });
      },
      std::forward<Merge>(merge));
}

// Which rows a picture takes.
struct RowChoice {
  enum class Part { weighted, matrix, twins, variant };
  Part part = Part::weighted;
  int variant = 0;          // for Part::variant
  bool unweighted = false;  // --unweighted: every orientation of the part counts once

  // The weight the row counts with: 0 for a row outside the part, else its volume fraction,
  // or 1 when unweighted. The twins and the weighted default take rows of volume only; the
  // matrix and a variant every row of theirs when unweighted.
  double weight_of(const OrientationRow& row) const;
  // "after twinning (weighted by volume)", "matrix only", ...
  std::string description() const;
};

// The note, for standard error and the foot of the picture, when the file's header says the run
// computed more grains ("# run: grains = N") than the file holds (a run cut short); none when it
// holds them all or its header does not say (a file of an earlier version).
std::optional<std::string> short_run_note(const std::filesystem::path& file, std::size_t grains);

// Variant n (1..12) carries volume in some grain: index n-1.
std::vector<bool> variants_with_volume(const Orientations& orientations);

}  // namespace twinplot
