// The equivalents of an orientation in the Euler box. The box 0 to 90 degrees cubed holds three
// copies of the orientations under cubic and orthorhombic symmetry, so a rule picks one.
#include "texture/box_angles.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace texture {
namespace {

std::string fixed2(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
  return text;
}

}  // namespace

kernel::BungeAngles angles_in_box(const kernel::Quaternion& q, bool sheet) {
  constexpr double kSlack = 1e-7;
  const double phi1Top = sheet ? 90.0 : 360.0;
  // Ranked to a millionth of a degree, so that rounding does not decide between equals.
  const auto rank = [](const kernel::BungeAngles& a) {
    return std::array<double, 3>{std::round(std::abs(a.phi2 - 45.0) * 1e6), std::round(a.Phi * 1e6),
                                 std::round(a.phi1 * 1e6)};
  };
  // Angles a hair outside the box are put on its edge.
  const auto edge = [](double& angle, double top) {
    if (angle > 360.0 - kSlack) angle -= 360.0;
    if (std::abs(angle) < kSlack) angle = 0.0;
    if (std::abs(angle - top) < kSlack) angle = top;
  };
  const auto& turns = kernel::orthorhombic_sample_rotations();
  const std::size_t turnCount = sheet ? turns.size() : 1;  // turns[0] is the identity
  std::optional<kernel::BungeAngles> best;
  for (const kernel::Quaternion& s : kernel::cubic_rotations()) {
    for (std::size_t k = 0; k < turnCount; ++k) {
      kernel::BungeAngles a = kernel::bunge_angles(
          kernel::matrix_of_quaternion(kernel::product(s, kernel::product(q, turns[k]))));
      edge(a.phi1, phi1Top);
      edge(a.Phi, 90.0);
      edge(a.phi2, 90.0);
      if (a.phi1 < 0.0 || a.phi1 > phi1Top || a.Phi > 90.0 || a.phi2 < 0.0 || a.phi2 > 90.0) {
        continue;
      }
      if (!best || rank(a) < rank(*best)) best = a;
    }
  }
  return best.value_or(kernel::bunge_angles(kernel::matrix_of_quaternion(q)));
}

std::string bunge_text(const kernel::BungeAngles& angles) {
  return "(" + fixed2(angles.phi1) + ", " + fixed2(angles.Phi) + ", " + fixed2(angles.phi2) + ")";
}

}  // namespace texture
