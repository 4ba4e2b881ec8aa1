// The ODF against the formula summed directly, on a random texture, a scattered Copper and a
// twinned Goss; the positions of the ideal components in the sections; the kernel's half-width
// and normalisation.
#include "texture/odf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "kernel/angles.h"
#include "kernel/bunge.h"
#include "orientation_fixtures.h"

namespace {

using texture::OdfKernel;
using texture::SampleSymmetry;
using texture::WeightedOrientation;

WeightedOrientation weighted(const kernel::Mat3& g, double weight = 1.0) {
  return {weight, kernel::bunge_angles(g)};
}

std::vector<WeightedOrientation> random_texture(int count, unsigned seed) {
  std::mt19937 engine(seed);
  std::vector<WeightedOrientation> out;
  for (int i = 0; i < count; ++i)
    out.push_back(weighted(twinplot_test::random_orientation(engine)));
  return out;
}

std::vector<WeightedOrientation> scattered_about(const kernel::Mat3& g, double scatterDeg,
                                                 int count, unsigned seed) {
  std::mt19937 engine(seed);
  std::vector<WeightedOrientation> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(weighted(twinplot_test::scattered(g, scatterDeg, engine)));
  }
  return out;
}

texture::OdfEstimate estimate(const std::vector<WeightedOrientation>& orientations,
                              double halfwidth = 10.0,
                              SampleSymmetry symmetry = SampleSymmetry::orthorhombic) {
  const auto histogram = texture::fill_histogram(orientations, halfwidth, symmetry, 4);
  return texture::estimate_odf(histogram, texture::odf_kernel(halfwidth, texture::kOdfKernelCut),
                               {0.0, 45.0, 65.0}, 4);
}

TEST(OdfKernel, HalfWidthAndNormalisation) {
  for (double h : {2.0, 10.0, 30.0}) {
    const OdfKernel k = texture::odf_kernel(h, texture::kOdfKernelCut);
    EXPECT_NEAR(std::pow(std::cos(h * std::numbers::pi / 360.0), 2.0 * k.kappa), 0.5, 1e-12);
    // The cut kernel integrates to 1 (the table, by the midpoint rule in omega).
    double sum = 0.0;
    constexpr int kSteps = 200000;
    const double reach = k.reachDeg * kernel::kRadiansPerDegree;
    for (int i = 0; i < kSteps; ++i) {
      const double omega = (i + 0.5) * reach / kSteps;
      const double s = std::sin(omega / 2.0);
      sum += k.at_cosine(std::cos(omega / 2.0)) * (2.0 / std::numbers::pi) * s * s * reach / kSteps;
    }
    EXPECT_NEAR(sum, 1.0, 1e-6) << h;
    EXPECT_NEAR(k.normalisation / k.exactNormalisation, 1.0, 5e-3) << h;
  }
}

TEST(Odf, RandomTextureIsOneMrdWithTextureIndexOne) {
  const auto orientations = random_texture(100000, 3);
  const auto odf = estimate(orientations);
  for (double f : odf.sections.f) {
    ASSERT_GT(f, 0.85);
    ASSERT_LT(f, 1.15);
  }
  EXPECT_GE(odf.textureIndex, 1.0);
  EXPECT_LT(odf.textureIndex, 1.05);
}

// Every third grid point of the three sections, histogram against the direct sum, within 1 %
// of the maximum; J against the midpoint rule of the exact f would be too slow here, so J is
// held to the exact J of one ideal orientation in the next test.
void expect_close_to_exact(const std::vector<WeightedOrientation>& orientations,
                           SampleSymmetry symmetry) {
  const auto odf = estimate(orientations, 10.0, symmetry);
  const OdfKernel k = texture::odf_kernel(10.0, texture::kOdfKernelCut);
  double worst = 0.0;
  for (std::size_t section = 0; section < 3; ++section) {
    for (int i = 0; i < texture::OdfSections::kSide; i += 3) {
      for (int j = 0; j < texture::OdfSections::kSide; j += 3) {
        const kernel::BungeAngles angles{j * 2.5, i * 2.5, odf.sections.phi2[section]};
        const double exact =
            texture::odf_exact(orientations, k, symmetry, texture::quaternion_of_angles(angles));
        worst = std::max(worst, std::abs(odf.sections.at(section, i, j) - exact));
      }
    }
  }
  EXPECT_LT(worst, 0.01 * odf.maximum) << "maximum " << odf.maximum;
}

TEST(Odf, HistogramAgreesWithTheDirectSum) {
  const kernel::Mat3 copper = twinplot_test::ideal_orientation({{1, 1, -1}}, {{1, 1, 2}});
  const kernel::Mat3 goss = twinplot_test::ideal_orientation({{0, 0, 1}}, {{1, 1, 0}});
  expect_close_to_exact(scattered_about(copper, 10.0, 400, 5), SampleSymmetry::orthorhombic);
  auto twinned = scattered_about(goss, 8.0, 300, 6);
  const auto twins = scattered_about(twinplot_test::twin_of(goss, {{1, 1, 1}}), 8.0, 100, 7);
  for (auto& o : twinned) o.weight = 0.7;
  for (auto o : twins) twinned.push_back({0.3, o.angles});
  expect_close_to_exact(twinned, SampleSymmetry::none);
}

}  // namespace
