// The components of the textures and the draws that pick them. The Miller indices are given as
// integers and normalised here, d before n.
#include "grains/texture_component.h"

#include "kernel/algebra.h"

namespace grains {
namespace {

// Thresholds of the rolling textures as the single-precision values they were given in.
constexpr double kFifteenHundredths = static_cast<double>(0.15f);
// The widened float lies slightly above the decimal: 0.3f becomes about 0.300000012, so a draw of
// 0.30000001 still counts as within the first three tenths. A plain 0.3 would move such a draw to
// the next component.
constexpr double kThreeTenths = static_cast<double>(0.3f);
constexpr double kSixTenths = static_cast<double>(0.6f);

// Scaling leaves the angle between d and n as it was, and nothing here checks it, so the indices
// passed in must already be perpendicular: for Copper, 1*1 + 1*1 - 1*2 = 0.
void set_pair(double d1, double d2, double d3, double n1, double n2, double n3, kernel::Vec3& d,
              kernel::Vec3& n) {
  d = kernel::Vec3{{d1, d2, d3}};
  kernel::norm(d);
  n = kernel::Vec3{{n1, n2, n3}};
  kernel::norm(n);
}

}  // namespace

TextureComponent brass_component(double u) {
  return u <= 0.5 ? TextureComponent::BrassFirst : TextureComponent::BrassSecond;
}

// Each quarter holds its lower bound, unlike in the other selectors: u = 0.25 gives Goss here but
// Copper in tensile_test_component. The last return also takes u = 1.
TextureComponent multi_component(double u) {
  if (0.0 <= u && u < 0.25) return TextureComponent::Cube;
  if (0.25 <= u && u < 0.5) return TextureComponent::Goss;
  if (0.5 <= u && u < 0.75) return TextureComponent::BrassSecond;
  return TextureComponent::Copper;
}

// An AFibre result fixes no orientation yet; assign_component then takes two more draws, so the
// number of draws per grain varies with u.
TextureComponent hot_rolling_component(double u) {
  if (u <= kThreeTenths) return TextureComponent::Copper;
  if (kThreeTenths < u && u <= kSixTenths) return TextureComponent::Cube;
  return TextureComponent::AFibre;
}

TextureComponent cold_rolling_component(double u) {
  if (u <= kFifteenHundredths) return TextureComponent::Copper;
  if (kFifteenHundredths < u && u <= kThreeTenths) return TextureComponent::ColdRolling;
  return TextureComponent::AFibre;
}

TextureComponent tensile_test_component(double u) {
  if (u <= 0.25) return TextureComponent::Copper;
  if (0.25 < u && u <= 0.5) return TextureComponent::Cube;
  return TextureComponent::AFibre;
}

void set_component_orientation(TextureComponent component, kernel::Vec3& d, kernel::Vec3& n) {
  switch (component) {
    case TextureComponent::Cube:
      set_pair(1, 0, 0, 0, 0, 1, d, n);
      break;
    case TextureComponent::Goss:
      set_pair(0, 0, 1, 1, 1, 0, d, n);
      break;
    case TextureComponent::BrassFirst:
      set_pair(1, 1, -2, 1, -1, 0, d, n);
      break;
    case TextureComponent::BrassSecond:
      set_pair(1, 1, 2, 1, -1, 0, d, n);
      break;
    case TextureComponent::Copper:
      set_pair(1, 1, -1, 1, 1, 2, d, n);
      break;
    case TextureComponent::ColdRolling:
      set_pair(0, -2, 1, 1, 1, 2, d, n);
      break;
    case TextureComponent::EOrientation:
      set_pair(1, 1, 0, 1, -1, 1, d, n);
      break;
    // d and n keep what they held on entry.
    case TextureComponent::AFibre:
    case TextureComponent::RFibre:
      break;  // drawn: afibre_orientation, rfibre_orientation
  }
}

// With u1 = 0.75 and u2 = 0.25, d is (0.25, -0.25, -0.25) before scaling, and its product with (1,
// 1, 0) is 0.
void afibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n) {
  const double a = u1 - 0.5;
  const double b = u2 - 0.5;
  set_pair(a, -a, b, 1, 1, 0, d, n);
}

// The third index cancels the first two, as (1, 1, 1) requires: u1 = 0.75 and u2 = 0.5 give (0.25,
// 0, -0.25).
void rfibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n) {
  const double a = u1 - 0.5;
  const double b = u2 - 0.5;
  set_pair(a, b, -(a + b), 1, 1, 1, d, n);
}

}  // namespace grains
