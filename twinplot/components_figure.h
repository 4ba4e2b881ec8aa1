// The component picture: a bar chart of the volume fraction of each texture component before
// and after twinning, side by side per component, and the share within none of them.
#pragma once

#include <string>

#include "twinplot/picture.h"
#include "twinplot/texture_components.h"

namespace twinplot {

struct ComponentsFigure {
  ComponentTable table;
  std::string file;  // as shown
  long long grains = 0;
};

Picture draw_components_figure(const ComponentsFigure& figure);

}  // namespace twinplot
