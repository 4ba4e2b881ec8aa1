// The result files of texpole, strainsweep and axisprobe: their names and the widths of their
// records, the one place that the writers, twinplot, the fuzz targets and the tests take them
// from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/fixed_format.h"

namespace runtime {

// The twin variants of a grain, ranked 1..12; rank 0 in a file name is the grain (the matrix).
inline constexpr int kTwinVariantCount = 12;

// The pole families of the pole-figure files.
inline constexpr std::array<int, 3> kPoleFamilies = {100, 110, 111};

// "MATRIX.TXT" for rank 0, "TWIN-01.TXT" .. "TWIN-12.TXT" for the variants.
inline std::string variant_file_suffix(int rank) {
  if (rank == 0) return "MATRIX.TXT";
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "TWIN-%02d.TXT", rank);
  return suffix;
}

// texpole's pole-figure file of a family and rank: "111-MATRIX.TXT", "111-TWIN-07.TXT".
inline std::string pole_file_name(int family, int rank) {
  return std::to_string(family) + "-" + variant_file_suffix(rank);
}

// texpole's Euler-angle file of a rank: "PHIS-MATRIX.TXT", "PHIS-TWIN-07.TXT".
inline std::string euler_file_name(int rank) {
  return "PHIS-" + variant_file_suffix(rank);
}

// texpole --orientations: every grain and its variants as Euler angles.
inline constexpr std::string_view kOrientationFileName = "ORIENTATIONS.TXT";

// ORIENTATIONS.TXT's columns in order; the last line of its header names them.
inline constexpr std::array<std::string_view, 8> kOrientationColumns = {
    "grain", "variant", "system", "force", "weight", "phi1", "Phi", "phi2"};

// "grain variant system force weight phi1 Phi phi2": the names as that header line gives them
// after its "# ".
inline std::string orientation_column_names() {
  std::string names;
  for (std::string_view name : kOrientationColumns) {
    if (!names.empty()) names += ' ';
    names += name;
  }
  return names;
}

// texevolve: the aggregate per step, and its columns in order (the header's last comment line
// names them after its "# ").
inline constexpr std::string_view kEvolutionFileName = "EVOLUTION.TXT";
inline constexpr std::array<std::string_view, 8> kEvolutionColumns = {
    "step", "strain", "M", "slip", "twin", "twin_shear", "twin_fraction", "reoriented"};

// axisprobe: the strain of every loading direction.
inline constexpr std::string_view kDirectionFileName = "ALL-DIRECTION.TXT";

// strainsweep: the strain file of each texture choice 0..11 (11 the E orientation).
inline constexpr std::array<std::string_view, 12> kStrainFileNames = {
    "STRAIN-RANDOM.TXT",        // 0
    "STRAIN-CUBE.TXT",          // 1
    "STRAIN-GOSS.TXT",          // 2
    "STRAIN-BRASS.TXT",         // 3
    "STRAIN-COPPER.TXT",        // 4
    "STRAIN-MULTI.TXT",         // 5
    "a-FIBRE.TXT",              // 6
    "STRAIN-HOT-ROLLING.TXT",   // 7
    "STRAIN-COLD-ROLLING.TXT",  // 8
    "STRAIN-TENSILE-TEST.TXT",  // 9
    "r-FIBRE.TXT",              // 10
    "STRAIN-E.TXT"};            // 11

// ORIENTATIONS.TXT's lines of the run that made it: kRunLineStart + key + " = " + value. The
// keys that twinplot reads back.
inline constexpr std::string_view kRunLineStart = "# run: ";
// "# run: map = yes": the run's grains are the points of a map (.ang, .ctf).
inline constexpr std::string_view kRunMapKey = "map";
// "# run: list = FILE": the run's grains were read from FILE (texpole --grains).
inline constexpr std::string_view kRunListKey = "list";
inline constexpr std::string_view kRunGrainsKey = "grains";
inline constexpr std::string_view kRunLoadingKey = "loading";
// "parts = 1": every row of the file is a whole grain (texevolve), not a grain and its twin
// variants; the part options do not apply.
inline constexpr std::string_view kRunPartsKey = "parts";

// The characters of one record, its line end not counted.
inline constexpr std::size_t kPoleRecordWidth = 18;       // (F8.4,2X,F8.4): X, Y
inline constexpr std::size_t kEulerRecordWidth = 28;      // (F8.4,2X,F8.4,2X,F8.4): Phi phi1 phi2
inline constexpr std::size_t kDirectionRecordWidth = 28;  // (F8.4,2X,F8.4,2X,F8.4): |eps| v
inline constexpr std::size_t kStrainRowWidth = 70;        // (F16.9,2X,F16.9,2X,F16.9,2X,F16.9)

static_assert(kPoleRecordWidth + 1 == kPointRecordLength, "put_point_record writes one record");
static_assert(kEulerRecordWidth + 1 == kAnglesRecordLength, "put_angles_record writes one record");

}  // namespace runtime
