// The orientation of each grain: its ideal orientation (d, n) by texture choice, then its grain
// rotation. Every draw is taken into a named local, so the stream order is the statement order.
#include "grains/orientation_step.h"

#include "kernel/orientation.h"
#include "kernel/sampling.h"
#include "kernel/uniform_draw.h"

namespace grains {
namespace {

// Sets d and n for any component; a fibre takes its two draws here, after the selecting draw.
void assign_component(kernel::DrawStream& stream, TextureComponent component, kernel::Vec3& d,
                      kernel::Vec3& n) {
  if (component == TextureComponent::AFibre || component == TextureComponent::RFibre) {
    const double u1 = kernel::uniform_draw(stream);
    const double u2 = kernel::uniform_draw(stream);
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

void draw_orientation(kernel::DrawStream& stream, const SharedSettings& settings,
                      double maxRotationAngle, bool firstGrain, DrawnOrientation& drawn) {
  kernel::Vec3& d = drawn.d;
  kernel::Vec3& n = drawn.n;
  switch (settings.textureChoice) {
    case kBrassTexture:
      assign_component(stream, brass_component(kernel::uniform_draw(stream)), d, n);
      break;
    case kMultiTexture:
      assign_component(stream, multi_component(kernel::uniform_draw(stream)), d, n);
      break;
    case kAFibreTexture:
      assign_component(stream, TextureComponent::AFibre, d, n);
      break;
    case kHotRollingTexture:
      assign_component(stream, hot_rolling_component(kernel::uniform_draw(stream)), d, n);
      break;
    case kColdRollingTexture:
      assign_component(stream, cold_rolling_component(kernel::uniform_draw(stream)), d, n);
      break;
    case kTensileTestTexture:
      assign_component(stream, tensile_test_component(kernel::uniform_draw(stream)), d, n);
      break;
    case kRFibreTexture:
      assign_component(stream, TextureComponent::RFibre, d, n);
      break;
    default:
      // Random, Cube, Goss, Copper (and strainsweep's E orientation): the pair of the texture
      // menu, already unit vectors.
      d = settings.idealDirection;
      n = settings.idealNormal;
      break;
  }

  GrainRotation& rotation = drawn.rotation;
  rotation.maxAngle = maxRotationAngle;
  if (firstGrain) {
    rotation.kind = GrainRotation::Kind::Unrotated;
    return;
  }
  // random_rotation's and scattered_rotation's draws, in their order.
  rotation.kind = settings.textured ? GrainRotation::Kind::Textured : GrainRotation::Kind::Random;
  const int count = settings.textured ? 4 : 3;
  for (int k = 0; k < count; ++k) rotation.draws[k] = kernel::uniform_draw(stream);
}

void rotate_grain(const GrainRotation& rotation, const kernel::Vec3& d, kernel::Mat3& R,
                  kernel::Vec3& y) {
  const double* r = rotation.draws;
  switch (rotation.kind) {
    case GrainRotation::Kind::Unrotated:
      kernel::identity_rotation(R, y, d);
      break;
    case GrainRotation::Kind::Random:
      kernel::random_rotation_from_draws(R, y, d, r[0], r[1], r[2]);
      break;
    case GrainRotation::Kind::Textured:
      kernel::scattered_rotation_from_draws(R, y, d, rotation.maxAngle, r[0], r[1], r[2], r[3]);
      break;
  }
}

void orientation_step(kernel::DrawStream& stream, const SharedSettings& settings,
                      double maxRotationAngle, std::int64_t grain, kernel::Vec3& d, kernel::Vec3& n,
                      kernel::Mat3& R, kernel::Vec3& y) {
  DrawnOrientation drawn;
  draw_orientation(stream, settings, maxRotationAngle, grain == 1, drawn);
  d = drawn.d;
  n = drawn.n;
  rotate_grain(drawn.rotation, d, R, y);
}

kernel::Mat3 grain_orientation(const kernel::Mat3& G, const kernel::Mat3& R) {
  // Row j of G R^T is sample axis j in crystal axes; g holds it as column j, axis 2 negated.
  kernel::Mat3 g;
  for (int j = 0; j < 3; ++j) {
    const double sense = j == 1 ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i) {
      const double sum = G.a[3 * j] * R.a[3 * i] + G.a[3 * j + 1] * R.a[3 * i + 1] +
                         G.a[3 * j + 2] * R.a[3 * i + 2];
      g.a[3 * i + j] = sense * sum;
    }
  }
  return g;
}

}  // namespace grains
