// ORIENTATIONS.TXT: rows of fixed-width fields, numbers with six decimals, correctly rounded
// (runtime::put_fixed). A number too wide for its field is written in full instead, so a row
// always splits on blanks into its eight columns.
#include "texpole/orientation_file.h"

#include <cstring>

#include "kernel/bunge.h"
#include "runtime/orientation_fields.h"
#include "runtime/result_files.h"
#include "twinning/driving_force.h"
#include "twinning/twin_constants.h"

namespace texpole {
namespace {

constexpr std::string_view kHeader =
    "# ORIENTATIONS.TXT (texpole --orientations): every grain and its twelve twin variants, "
    "13 rows a grain\n"
    "# variant 0 is the grain; variant n the twin ranked n by its driving force (the n of "
    "PHIS-TWIN-nn.TXT), of twin system 'system'\n"
    "# weight: volume fraction of the orientation in the twinned grain (1 - f for the grain, "
    "f(n) for the operating variants)\n"
    "# phi1 Phi phi2: Bunge Euler angles in degrees of g = Z(phi2) X(Phi) Z(phi1), sample -> "
    "crystal, full ranges\n"
    "# sample frame right-handed: RD = x (sample axis 1), ND = z (sample axis 3), TD = y = ND x "
    "RD (minus the pole figures' axis 2)\n"
    "# twin orientations are proper: the grain's lattice turned 180 degrees about the twin "
    "plane normal\n";

// A row with every field at its width (the numbers at most this wide) is this long.
constexpr std::size_t kRowLength = 8 + 3 + 3 + 11 + 10 + 11 + 11 + 11 + 1;
// Room for one row with its two wide numbers written in full (a double has at most 309 integer
// digits; angles always fit their fields), and the grain number's two digits beyond its field.
constexpr std::size_t kRowRoom = kRowLength + 2 + 2 * 320;
// The same without a stress tensor: a Schmid factor fits its field, and a weight (at most the
// number of grains, below 2^31) is at most 8 characters wider than its field.
constexpr std::size_t kSchmidRowRoom = kRowLength + 2 + 8;

using runtime::put_orientation_integer;
using runtime::put_orientation_number;
using runtime::put_orientation_turn_angle;

// The three angle fields of g: always kAnglesLength characters.
constexpr std::size_t kAnglesLength = 11 + 11 + 11;
void put_angles(char* out, const kernel::Mat3& g) {
  const kernel::BungeAngles angles = kernel::bunge_angles(g);
  out = put_orientation_turn_angle(out, angles.phi1);
  out = put_orientation_number(out, angles.Phi, 10);
  put_orientation_turn_angle(out, angles.phi2);
}

// The variant and system fields of 0..12, each three characters: a blank and two digits.
constexpr char kSmallNumbers[] = "  0  1  2  3  4  5  6  7  8  9 10 11 12";

char* put_row(char* out, std::string_view grain, int variant, int system, double force,
              double weight, const char* angles) {
  std::memcpy(out, grain.data(), grain.size());
  out += grain.size();
  std::memcpy(out, kSmallNumbers + 3 * variant, 3);
  std::memcpy(out + 3, kSmallNumbers + 3 * system, 3);
  out = put_orientation_number(out + 6, force, 10);
  out = put_orientation_number(out, weight, 9);
  std::memcpy(out, angles, kAnglesLength);
  out[kAnglesLength] = '\n';
  return out + kAnglesLength + 1;
}

}  // namespace

std::string orientation_file_header(std::string_view runLines) {
  std::string header(kHeader);
  header += runLines;
  header += "# " + runtime::orientation_column_names() + "\n";
  return header;
}

void open_orientation_file(runtime::Channel& file, std::string_view runLines) {
  file.open_new(runtime::kOrientationFileName);
  const std::string header = orientation_file_header(runLines);
  file.write_records(header.data(), header.size());
}

OrientationWeights orientation_weights(std::int32_t variantCount,
                                       const std::array<double, 12>& volumeFractions,
                                       double totalFraction) {
  OrientationWeights weights{};
  weights[0] = 1.0 - totalFraction;
  for (std::int32_t n = 1; n <= 12 && n <= variantCount; ++n) weights[n] = volumeFractions[n - 1];
  return weights;
}

void ranked_driving_forces(const twinning::VariantOrder& order, const kernel::Vec3& axis,
                           const kernel::Mat3& S, twinning::LoadingCode code,
                           std::array<double, 12>& forces) {
  const twinning::TwinConstants& c = twinning::twin_constants();
  for (int n = 0; n < 12; ++n) {
    const int k = order[n];
    if (code == twinning::kStressTensor) {
      forces[n] = twinning::resolved_shear_stress(S, c.h[k], c.u[k]);
    } else {
      forces[n] = twinning::schmid_factor(axis, c.h[k], c.u[k], code);
    }
  }
}

std::size_t orientation_rows_room(twinning::LoadingCode code) {
  return 13 * (code == twinning::kStressTensor ? kRowRoom : kSchmidRowRoom);
}

char* put_orientation_rows(char* out, std::int64_t grain, const kernel::Mat3& g,
                           const twinning::VariantOrder& order,
                           const std::array<double, 12>& forces, const OrientationWeights& weights,
                           double grainWeight) {
  // The three systems of a plane have one twin orientation (their mirrors differ in the last
  // bits only): it is computed once a plane, from the mirror of the plane's first system, and
  // the three rows are the same orientation to the last digit.
  const twinning::TwinConstants& c = twinning::twin_constants();
  char angles[5][kAnglesLength];  // the grain, then the planes
  put_angles(angles[0], g);
  for (int plane = 0; plane < 4; ++plane) {
    // The twin's crystal components of a vector are -T times the grain's, T the mirror.
    const kernel::Mat3& T = c.mirrors[3 * plane];
    kernel::Mat3 twin;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        twin.a[3 * i + j] =
            -(T.a[3 * i] * g.a[j] + T.a[3 * i + 1] * g.a[3 + j] + T.a[3 * i + 2] * g.a[6 + j]);
      }
    }
    put_angles(angles[1 + plane], twin);
  }

  char grainField[24];
  const std::string_view grainText(
      grainField,
      static_cast<std::size_t>(put_orientation_integer(grainField, grain, 8) - grainField));
  out = put_row(out, grainText, 0, 0, 0.0, weights[0] * grainWeight, angles[0]);
  for (int n = 1; n <= 12; ++n) {
    const int system = order[n - 1];
    out = put_row(out, grainText, n, system + 1, forces[n - 1], weights[n] * grainWeight,
                  angles[1 + system / 3]);
  }
  return out;
}

}  // namespace texpole
