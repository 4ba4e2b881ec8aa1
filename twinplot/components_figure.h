// The component picture: a bar chart of the volume fraction of each texture component before
// and after twinning, side by side per component, and the share within none of them.
#pragma once

#include <string>

#include "canvas/picture.h"
#include "texture/texture_components.h"
#include "texture/texture_part.h"

namespace twinplot {

struct ComponentsFigure {
  texture::ComponentTable table;
  std::string file;  // as shown
  long long grains = 0;
  texture::TexturePart counted;  // what the title counts: a run's grains or a measured texture's
};

canvas::Picture draw_components_figure(const ComponentsFigure& figure);

}  // namespace twinplot
