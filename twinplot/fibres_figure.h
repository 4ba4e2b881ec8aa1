// The fibre picture: f along the alpha, beta and tau fibres of rolling textures, before and
// after twinning on the same axes, three panels side by side, the components that lie on each
// fibre marked on its axis.
#pragma once

#include <string>
#include <vector>

#include "canvas/picture.h"
#include "texture/odf_fibres.h"
#include "texture/texture_part.h"

namespace twinplot {

struct FibresFigure {
  std::vector<texture::Fibre> before, after;  // alpha, beta, tau; before empty: one part only
  double halfwidthDeg = 10.0;
  std::string file;  // as shown
  long long grains = 0;
  texture::TexturePart counted;  // what the title counts: a run's grains or a measured texture's
  std::string part;              // of one part (before empty): what it is
};

canvas::Picture draw_fibres_figure(const FibresFigure& figure);

// --data: '#' header lines, then "fibre position f_before f_after", the beta fibre's lines
// followed by the positions found, phi1 and Phi before, phi1 and Phi after.
std::string fibres_data_text(const FibresFigure& figure);

}  // namespace twinplot
