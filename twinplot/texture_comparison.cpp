// The comparison sums over the same grid as J, so that the difference of a texture with a random
// one is J - 1 to the rule's precision, and that of a texture with itself is 0 exactly.
#include "twinplot/texture_comparison.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "twinplot/parallel_blocks.h"

namespace twinplot {
namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

}  // namespace

OdfBox odf_box(const OrientationHistogram& histogram, const OdfKernel& kernel, int threads) {
  // The grid of estimate_odf's J: a step of at most 0.85 of the kernel's sigma = sqrt(2 / kappa).
  const double sigmaDeg = std::sqrt(2.0 / kernel.kappa) / kRadian;
  const int side = std::max(12, static_cast<int>(std::ceil(90.0 / (0.85 * sigmaDeg))));
  const double step = 90.0 / side;
  const int around = histogram.symmetry() == SampleSymmetry::orthorhombic ? side : 4 * side;
  const std::size_t points = static_cast<std::size_t>(around) * side * side;
  OdfBox box;
  box.f.resize(points);
  box.measure.resize(points);
  for_each_block(points, threads, 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const int phi1 = static_cast<int>(i / (static_cast<std::size_t>(side) * side));
      const int phi = static_cast<int>(i / side % side);
      const int phi2 = static_cast<int>(i % side);
      const kernel::BungeAngles angles{(phi1 + 0.5) * step, (phi + 0.5) * step,
                                       (phi2 + 0.5) * step};
      box.f[i] = histogram.odf_at(kernel, quaternion_of_angles(angles));
      box.measure[i] = std::sin((phi + 0.5) * step * kRadian);
    }
  });
  return box;
}

TextureComparison compare_textures(const std::vector<WeightedOrientation>& a,
                                   const std::vector<WeightedOrientation>& b, double halfwidthDeg,
                                   SampleSymmetry symmetry, const std::vector<double>& sectionsDeg,
                                   double componentRadiusDeg, int threads) {
  const OdfKernel kernel = odf_kernel(halfwidthDeg);
  const OrientationHistogram histogramA = fill_histogram(a, halfwidthDeg, symmetry, threads);
  const OrientationHistogram histogramB = fill_histogram(b, halfwidthDeg, symmetry, threads);
  TextureComparison c;
  c.a = estimate_odf(histogramA, kernel, sectionsDeg, threads);
  c.b = estimate_odf(histogramB, kernel, sectionsDeg, threads);
  c.difference = c.a.sections;
  for (std::size_t i = 0; i < c.difference.f.size(); ++i) {
    c.difference.f[i] = c.a.sections.f[i] - c.b.sections.f[i];
  }

  const OdfBox boxA = odf_box(histogramA, kernel, threads);
  const OdfBox boxB = odf_box(histogramB, kernel, threads);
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

}  // namespace twinplot
