// ORIENTATIONS.TXT (texpole --orientations): the exact orientation of every grain and of its
// twelve twin variants as Bunge Euler angles in full ranges, with the variants' twin systems,
// driving forces and volume fractions, 13 rows a grain.
//
// Frame: g maps sample components to crystal components in the right-handed sample frame
// RD = sample axis 1, ND = sample axis 3, TD = ND x RD, which is minus the sample axis 2 (d x n)
// of the pole figures. Its columns are RD, TD and ND in crystal axes (kernel/bunge.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kernel/types.h"
#include "runtime/channel.h"
#include "twinning/loading_code.h"
#include "twinning/ranking.h"

namespace texpole {

// The header: lines starting with "#", the description of the columns, the lines of the run
// (RunRecord::lines), the last the column names.
std::string orientation_file_header(std::string_view runLines);

// Creates ORIENTATIONS.TXT new in the current folder and writes the header.
void open_orientation_file(runtime::Channel& file, std::string_view runLines);

// The volume fraction of each orientation in a twinned grain: index 0 the grain itself, 1 - f;
// index n the variant ranked n, f(n) for n <= m and 0 beyond.
using OrientationWeights = std::array<double, 13>;
OrientationWeights orientation_weights(std::int32_t variantCount,
                                       const std::array<double, 12>& volumeFractions,
                                       double totalFraction);

// forces[n-1] := the driving force of the variant ranked n, by the routines and tables of the
// ranking: the resolved shear stress of S (crystal axes) for code 2, otherwise the Schmid factor
// along axis times the code, with axis as the ranking left it (for an axis whose normalisation
// took more than two steps the ranking's first factors differ from these in the last bits).
void ranked_driving_forces(const twinning::VariantOrder& order, const kernel::Vec3& axis,
                           const kernel::Mat3& S, twinning::LoadingCode code,
                           std::array<double, 12>& forces);

// The most characters put_orientation_rows writes for one grain: rows at their field widths,
// with room for numbers written in full where they can be too wide (the resolved shear stress of
// a stress tensor, any size; a Schmid factor and a weight always fit).
std::size_t orientation_rows_room(twinning::LoadingCode code);

// Writes the 13 rows of grain `grain` (1..N) at out and returns their end: the grain
// (orientation g) and the variants ranked 1..12, system order[n-1] + 1, turned 180 degrees about
// that system's twin plane normal (its twin matrix, a mirror, negated: a proper rotation). Every
// weight is multiplied by grainWeight. No I/O and no state.
char* put_orientation_rows(char* out, std::int64_t grain, const kernel::Mat3& g,
                           const twinning::VariantOrder& order,
                           const std::array<double, 12>& forces, const OrientationWeights& weights,
                           double grainWeight);

}  // namespace texpole
