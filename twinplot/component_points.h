// The components of the texture table as the marked points of the phi2 = 45 section that the
// section pictures draw.
#pragma once

#include <vector>

#include "canvas/section_frame.h"

namespace twinplot {

// Each mark of texture::section45_marks(), its class the id of its component.
std::vector<canvas::SectionPoint> section45_component_points();

}  // namespace twinplot
