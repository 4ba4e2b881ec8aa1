// The four loadings at unit equivalent strain rate.
#include "taylor/loading.h"

#include <array>
#include <cmath>

namespace taylor {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"tension", "compression", "plane-strain",
                                                    "shear"};

}  // namespace

VelocityGradient velocity_gradient(Loading loading) {
  VelocityGradient L;
  const double half_root3 = std::sqrt(3.0) / 2.0;
  switch (loading) {
    case Loading::tension:
    case Loading::compression: {
      const double sense = loading == Loading::tension ? 1.0 : -1.0;
      L.D.at(1, 1) = sense;
      L.D.at(2, 2) = -0.5 * sense;
      L.D.at(3, 3) = -0.5 * sense;
      break;
    }
    case Loading::plane_strain:
      L.D.at(1, 1) = half_root3;
      L.D.at(3, 3) = -half_root3;
      break;
    case Loading::shear:
      // L = g e1 (x) e3 with g = sqrt 3: D13 = D31 = g/2, W13 = -W31 = g/2, so w = (0, g/2, 0).
      L.D.at(1, 3) = half_root3;
      L.D.at(3, 1) = half_root3;
      L.spin.v[1] = half_root3;
      break;
  }
  return L;
}

std::string_view loading_name(Loading loading) {
  return kNames[static_cast<std::size_t>(loading)];
}

std::optional<Loading> loading_of_name(std::string_view name) {
  for (std::size_t k = 0; k < kNames.size(); ++k) {
    if (kNames[k] == name) return static_cast<Loading>(k);
  }
  return std::nullopt;
}

}  // namespace taylor
