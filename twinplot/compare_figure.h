// The comparison picture: the ODF sections of f_A - f_B in MRD on a diverging scale centred on
// 0, the component fractions of A and B side by side with their difference, and the texture
// difference and the correlation coefficient.
#pragma once

#include <string>

#include "canvas/picture.h"
#include "texture/texture_comparison.h"

namespace twinplot {

struct CompareFigure {
  texture::TextureComparison comparison;
  std::string nameA, nameB;  // as shown: the file and its part
  double componentRadiusDeg = texture::kDefaultComponentRadiusDeg;
};

canvas::Picture draw_compare_figure(const CompareFigure& figure);

// Standard output: the two textures, then "texture difference: X" and "correlation: R", then
// the component table (A, B, A - B).
std::string compare_summary_text(const CompareFigure& figure);

// --data: '#' header lines, then per grid point of the sections phi1 Phi phi2 f_A f_B f_A-f_B,
// then the components.
std::string compare_data_text(const CompareFigure& figure);

}  // namespace twinplot
