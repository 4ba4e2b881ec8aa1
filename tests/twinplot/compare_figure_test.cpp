// The comparison picture: where A holds more than B the sections are red, where less blue, and
// equal textures leave them white; the components' bars are A's and B's fractions.
#include "twinplot/compare_figure.h"

#include <gtest/gtest.h>

#include <random>

#include "kernel/bunge.h"
#include "orientation_fixtures.h"

namespace {

using texture::WeightedOrientation;

// Cube grains scattered by up to 5 degrees, and random ones.
std::vector<WeightedOrientation> cube_grains(int count, std::mt19937& engine) {
  std::vector<WeightedOrientation> grains;
  const kernel::Mat3 cube = twinplot_test::ideal_orientation({{1, 0, 0}}, {{0, 0, 1}});
  for (int i = 0; i < count; ++i) {
    grains.push_back({1.0, kernel::bunge_angles(twinplot_test::scattered(cube, 5.0, engine))});
  }
  return grains;
}
std::vector<WeightedOrientation> random_grains(int count, std::mt19937& engine) {
  std::vector<WeightedOrientation> grains;
  for (int i = 0; i < count; ++i) {
    grains.push_back({1.0, kernel::bunge_angles(twinplot_test::random_orientation(engine))});
  }
  return grains;
}

twinplot::CompareFigure figure_of(const std::vector<WeightedOrientation>& a,
                                  const std::vector<WeightedOrientation>& b) {
  twinplot::CompareFigure figure;
  figure.nameA = "a";
  figure.nameB = "b";
  figure.comparison =
      texture::compare_textures(a, b, texture::kDefaultOdfHalfwidthDeg,
                                texture::SampleSymmetry::orthorhombic, {0.0, 45.0, 65.0}, 15.0, 2);
  return figure;
}

// The pixel of the first section (phi2 = 0) at phi1, Phi (degrees, 0..90).
std::uint32_t section_pixel(const canvas::Picture& picture, double phi1, double phi) {
  const auto rasters = canvas::select(picture, canvas::ShapeKind::raster, {"difference-section"});
  EXPECT_EQ(rasters.size(), 3u);
  const canvas::Shape& r = *rasters[0];
  const int column = std::min(r.rasterWidth - 1, static_cast<int>(phi1 / 90.0 * r.rasterWidth));
  const int row = std::min(r.rasterHeight - 1, static_cast<int>(phi / 90.0 * r.rasterHeight));
  return r.pixels[static_cast<std::size_t>(row) * r.rasterWidth + column];
}

TEST(CompareFigure, RedWhereAHoldsMoreBlueWhereLessWhiteWhereEqual) {
  std::mt19937 engine(3);
  const auto cube = cube_grains(2000, engine), random = random_grains(4000, engine);
  // The tint's sign: the scale reaches the cube's peak, so far from it the blue is faint.
  const auto red = [](std::uint32_t p) { return (p >> 16) > (p & 0xff); };
  const auto blue = [](std::uint32_t p) { return (p & 0xff) > (p >> 16); };

  const twinplot::CompareFigure cubeFirst = figure_of(cube, random);
  const canvas::Picture picture = twinplot::draw_compare_figure(cubeFirst);
  EXPECT_TRUE(red(section_pixel(picture, 0.5, 0.5)));     // the cube, phi1 = Phi = 0
  EXPECT_TRUE(red(section_pixel(picture, 89.5, 0.5)));    // its copy at phi1 = 90
  EXPECT_TRUE(blue(section_pixel(picture, 45.0, 45.0)));  // far from it: below random
  const auto a = canvas::select(picture, canvas::ShapeKind::rect, {"bar", "a"});
  const auto b = canvas::select(picture, canvas::ShapeKind::rect, {"bar", "b"});
  ASSERT_EQ(a.size(), 11u);
  EXPECT_GT(a[0]->height, 10.0 * b[0]->height);  // Cube: nearly all of A, a little of B

  const canvas::Picture swapped = twinplot::draw_compare_figure(figure_of(random, cube));
  EXPECT_TRUE(blue(section_pixel(swapped, 0.5, 0.5)));

  const canvas::Picture same = twinplot::draw_compare_figure(figure_of(cube, cube));
  for (const canvas::Shape* s :
       canvas::select(same, canvas::ShapeKind::raster, {"difference-section"})) {
    for (const std::uint32_t p : s->pixels) ASSERT_EQ(p, 0xffffffu);
  }
}

}  // namespace
