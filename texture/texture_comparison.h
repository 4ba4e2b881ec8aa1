// Two textures compared: their ODFs on one kernel, the sections of f_A - f_B, the texture
// difference, the integral of (f_A - f_B)^2 over orientation space (in MRD^2, the mean over the
// space as J is), the correlation coefficient of f_A and f_B over the space, and the component
// fractions of each.
#pragma once

#include <vector>

#include "texture/odf.h"
#include "texture/texture_components.h"

namespace texture {

struct TextureComparison {
  OdfEstimate a, b;                // each texture's sections, J and maximum
  OdfSections difference;          // f_A - f_B on the sections of a and b
  double textureDifference = 0.0;  // the mean of (f_A - f_B)^2 over orientation space
  double correlation = 0.0;        // of f_A and f_B over orientation space
  ComponentTally componentsA, componentsB;
};

TextureComparison compare_textures(const std::vector<WeightedOrientation>& a,
                                   const std::vector<WeightedOrientation>& b, double halfwidthDeg,
                                   SampleSymmetry symmetry, const std::vector<double>& sectionsDeg,
                                   double componentRadiusDeg, int threads);

}  // namespace texture
