// The comparison sums over the same grid as J, so that the difference of a texture with a random
// one is J - 1 to the rule's precision, and that of a texture with itself is 0 exactly.
#include "texture/texture_comparison.h"

#include <cmath>

namespace texture {

TextureComparison compare_textures(const std::vector<WeightedOrientation>& a,
                                   const std::vector<WeightedOrientation>& b, double halfwidthDeg,
                                   SampleSymmetry symmetry, const std::vector<double>& sectionsDeg,
                                   double componentRadiusDeg, int threads) {
  const OdfKernel kernel = odf_kernel(halfwidthDeg, kOdfKernelCut);
  const OrientationHistogram histogramA = fill_histogram(a, halfwidthDeg, symmetry, threads);
  const OrientationHistogram histogramB = fill_histogram(b, halfwidthDeg, symmetry, threads);
  TextureComparison c;
  c.a = estimate_odf(histogramA, kernel, sectionsDeg, threads);
  c.b = estimate_odf(histogramB, kernel, sectionsDeg, threads);
  c.difference = c.a.sections;
  for (std::size_t i = 0; i < c.difference.f.size(); ++i) {
    c.difference.f[i] = c.a.sections.f[i] - c.b.sections.f[i];
  }

  const OdfBox& boxA = c.a.box;
  const OdfBox& boxB = c.b.box;
  double measure = 0.0, meanA = 0.0, meanB = 0.0, squares = 0.0;
  for (std::size_t i = 0; i < boxA.f.size(); ++i) {
    const double w = boxA.measure[i], d = boxA.f[i] - boxB.f[i];
    measure += w;
    meanA += w * boxA.f[i];
    meanB += w * boxB.f[i];
    squares += w * d * d;
  }
  meanA /= measure;
  meanB /= measure;
  c.textureDifference = squares / measure;
  double covariance = 0.0, varianceA = 0.0, varianceB = 0.0;
  for (std::size_t i = 0; i < boxA.f.size(); ++i) {
    const double w = boxA.measure[i], da = boxA.f[i] - meanA, db = boxB.f[i] - meanB;
    covariance += w * da * db;
    varianceA += w * da * da;
    varianceB += w * db * db;
  }
  // Two uniform textures have no variance: taken as correlated, each being the other.
  const double spread = std::sqrt(varianceA * varianceB);
  c.correlation = spread > 0.0 ? covariance / spread : 1.0;

  const ComponentTest test(componentRadiusDeg);
  c.componentsA = tally_components(a, test, threads);
  c.componentsB = tally_components(b, test, threads);
  return c;
}

}  // namespace texture
