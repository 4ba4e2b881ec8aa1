// The inverse pole figure picture: the standard triangle [001]-[101]-[111] in stereographic
// projection, the density of the sample axis's crystal direction as filled MRD levels with
// contour lines, and dashed contours of the largest twinning Schmid factor for uniaxial loading
// along the axis.
#pragma once

#include "canvas/picture.h"
#include "texture/inverse_pole_figure.h"

namespace twinplot {

struct IpfFigure {
  texture::InversePoleFigure figure;
  long long grains = 0;
};

canvas::Picture draw_ipf_figure(const IpfFigure& ipf);

}  // namespace twinplot
