// The orientation of each grain: its ideal orientation (d, n) by texture choice, then its grain
// rotation. Every draw is taken into a named local, so the stream order is the statement order.
#include "texpole/orientation_step.h"

#include "kernel/algebra.h"
#include "kernel/orientation.h"
#include "kernel/sampling.h"
#include "kernel/uniform_draw.h"

namespace texpole {
namespace {

// Thresholds of the rolling textures as the single-precision values they were given in.
constexpr double kFifteenHundredths = static_cast<double>(0.15f);
// The float literal widens to about 0.3000000119, slightly above 0.3. A draw between the two still
// falls in the lower class, where a plain 0.3 would send it to the next component.
constexpr double kThreeTenths = static_cast<double>(0.3f);
constexpr double kSixTenths = static_cast<double>(0.6f);

// Scales d and n to unit length separately and never makes them perpendicular. The caller must
// pass two vectors whose dot product is zero.
void set_pair(double d1, double d2, double d3, double n1, double n2, double n3, kernel::Vec3& d,
              kernel::Vec3& n) {
  d = kernel::Vec3{{d1, d2, d3}};
  kernel::norm(d);
  n = kernel::Vec3{{n1, n2, n3}};
  kernel::norm(n);
}

// Sets d and n for any component; a fibre takes its two draws here, after the selecting draw.
void assign_component(TextureComponent component, kernel::Vec3& d, kernel::Vec3& n) {
  // Fibres have to branch off here, because set_component_orientation leaves d and n untouched for
  // them.
  if (component == TextureComponent::AFibre || component == TextureComponent::RFibre) {
    // As two arguments of one call, the draws could be evaluated in either order, and u1 and u2
    // would trade places between compilers.
    const double u1 = kernel::uniform_draw();
    const double u2 = kernel::uniform_draw();
    if (component == TextureComponent::AFibre) {
      afibre_orientation(u1, u2, d, n);
    } else {
      rfibre_orientation(u1, u2, d, n);
    }
    return;
  }
  set_component_orientation(component, d, n);
}

}  // namespace

// Splits the draw evenly between two pairs that share the normal (1, -1, 0) and differ in the sign
// of the third component of d. Exactly 0.5 goes to the first.
TextureComponent brass_component(double u) {
  return u <= 0.5 ? TextureComponent::BrassFirst : TextureComponent::BrassSecond;
}

// Four equal classes, each closed at its lower end: 0.25 gives Goss here, while
// tensile_test_component still gives Copper for it. Whatever no interval catches ends as Copper.
TextureComponent multi_component(double u) {
  if (0.0 <= u && u < 0.25) return TextureComponent::Cube;
  if (0.25 <= u && u < 0.5) return TextureComponent::Goss;
  if (0.5 <= u && u < 0.75) return TextureComponent::BrassSecond;
  return TextureComponent::Copper;
}

// Shares are 30 % Copper, 30 % Cube and 40 % A-fibre. A draw of 0.45 gives Cube and ends there;
// 0.7 gives the fibre, which costs two more draws.
TextureComponent hot_rolling_component(double u) {
  if (u <= kThreeTenths) return TextureComponent::Copper;
  if (kThreeTenths < u && u <= kSixTenths) return TextureComponent::Cube;
  return TextureComponent::AFibre;
}

// Shares are 15 % Copper, 15 % ColdRolling and 70 % A-fibre, so 0.2 gives ColdRolling where
// hot_rolling_component would give Copper.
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

// Each fixed pair is perpendicular as written, which a new entry must keep since nothing checks
// it. For Copper, (1, 1, -1) · (1, 1, 2) = 1 + 1 - 2 = 0.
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
    case TextureComponent::AFibre:
    case TextureComponent::RFibre:
      break;  // drawn: afibre_orientation, rfibre_orientation
  }
}

// The normal stays at (1, 1, 0), and d = (a, -a, b) is perpendicular to it for any a and b, since
// a - a = 0. With u1 = 0.75 and u2 = 0.5, a is 0.25 and b is 0, so d becomes (1, -1, 0) / √2.
void afibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n) {
  const double a = u1 - 0.5;
  const double b = u2 - 0.5;
  set_pair(a, -a, b, 1, 1, 0, d, n);
}

// The third component is minus the sum of the other two, which keeps d perpendicular to (1, 1, 1).
// With u1 = 0.75 and u2 = 0.5, d is (0.25, 0, -0.25) before scaling.
void rfibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n) {
  const double a = u1 - 0.5;
  const double b = u2 - 0.5;
  set_pair(a, b, -(a + b), 1, 1, 1, d, n);
}

// The number of draws depends on what is selected: under choice 7 a grain takes one draw for Cube
// but three for the fibre, before those of its rotation. Where a grain's draws begin in the stream
// is therefore known only once the grains before it have drawn, so this must run in grain order.
void draw_orientation(std::int32_t textureChoice, bool textured, const kernel::Vec3& idealDirection,
                      const kernel::Vec3& idealNormal, double maxRotationAngle, bool firstGrain,
                      DrawnOrientation& drawn) {
  kernel::Vec3& d = drawn.d;
  kernel::Vec3& n = drawn.n;
  switch (textureChoice) {
    case 3:
      assign_component(brass_component(kernel::uniform_draw()), d, n);
      break;
    case 5:
      assign_component(multi_component(kernel::uniform_draw()), d, n);
      break;
    case 6:
      assign_component(TextureComponent::AFibre, d, n);
      break;
    case 7:
      assign_component(hot_rolling_component(kernel::uniform_draw()), d, n);
      break;
    case 8:
      assign_component(cold_rolling_component(kernel::uniform_draw()), d, n);
      break;
    case 9:
      assign_component(tensile_test_component(kernel::uniform_draw()), d, n);
      break;
    case 10:
      assign_component(TextureComponent::RFibre, d, n);
      break;
    default:
      // 0, 1, 2, 4 (and strainsweep's 11): the pair of the texture menu, already unit vectors.
      d = idealDirection;
      n = idealNormal;
      break;
  }

  GrainRotation& rotation = drawn.rotation;
  rotation.maxAngle = maxRotationAngle;
  if (firstGrain) {
    rotation.kind = GrainRotation::Kind::Unrotated;
    return;
  }
  // rot_rand's and rot_textured's draws, in their order.
  rotation.kind = textured ? GrainRotation::Kind::Textured : GrainRotation::Kind::Random;
  // An untextured grain leaves draws[3] as it was; rotate_grain does not read it for that kind.
  const int count = textured ? 4 : 3;
  for (int k = 0; k < count; ++k) rotation.draws[k] = kernel::uniform_draw();
}

// Reads only the stored draws, so the stream stays where it is. It must get the same d that was
// drawn together with the rotation.
void rotate_grain(const GrainRotation& rotation, const kernel::Vec3& d, kernel::Mat3& R,
                  kernel::Vec3& y) {
  const double* r = rotation.draws;
  switch (rotation.kind) {
    case GrainRotation::Kind::Unrotated:
      kernel::rot_ori(R, y, d);
      break;
    case GrainRotation::Kind::Random:
      kernel::rot_rand_from_draws(R, y, d, r[0], r[1], r[2]);
      break;
    case GrainRotation::Kind::Textured:
      kernel::rot_textured_from_draws(R, y, d, rotation.maxAngle, r[0], r[1], r[2], r[3]);
      break;
  }
}

void orientation_step(std::int32_t textureChoice, bool textured, const kernel::Vec3& idealDirection,
                      const kernel::Vec3& idealNormal, double maxRotationAngle, std::int64_t grain,
                      kernel::Vec3& d, kernel::Vec3& n, kernel::Mat3& R, kernel::Vec3& y) {
  DrawnOrientation drawn;
  draw_orientation(textureChoice, textured, idealDirection, idealNormal, maxRotationAngle,
                   grain == 1, drawn);
  d = drawn.d;
  n = drawn.n;
  rotate_grain(drawn.rotation, d, R, y);
}

}  // namespace texpole
