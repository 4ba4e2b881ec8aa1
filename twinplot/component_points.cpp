// The section marks of the component table, for the canvas.
#include "twinplot/component_points.h"

#include "texture/texture_components.h"

namespace twinplot {

std::vector<canvas::SectionPoint> section45_component_points() {
  const auto& components = texture::texture_components();
  std::vector<canvas::SectionPoint> points;
  for (const texture::SectionMark& mark : texture::section45_marks()) {
    points.push_back({components[mark.component].id, mark.label, mark.phi1, mark.Phi});
  }
  return points;
}

}  // namespace twinplot
