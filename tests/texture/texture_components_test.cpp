// The texture components: the twin centres of each component, the ideal orientations and their
// twins counted where they belong, and a random texture's shares against the share of
// orientation space within the radius.
#include "texture/texture_components.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "kernel/angles.h"
#include "kernel/bunge.h"
#include "orientation_fixtures.h"

namespace {

using texture::texture_components;

std::size_t component_index(const std::string& name) {
  const auto& all = texture_components();
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (all[k].name == name) return k;
  }
  ADD_FAILURE() << name;
  return 0;
}

TEST(TextureComponents, TwinCentresLeaveOutTheComponentItself) {
  const struct {
    const char* name;
    std::size_t centres;
  } cases[] = {{"Cube twin", 4}, {"Goss twin", 4}, {"Brass twin", 3}, {"Copper twin", 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(texture_components()[component_index(c.name)].centres.size(), c.centres) << c.name;
  }
  EXPECT_EQ(texture_components().size(), texture::kComponentCount);
}

TEST(TextureComponents, IdealOrientationsAndTheirTwinsCountWhereTheyBelong) {
  const texture::ComponentTest test(15.0);
  const kernel::Mat3 copper = twinplot_test::ideal_orientation({{1, 1, -1}}, {{1, 1, 2}});
  const auto bits = [&](const kernel::Mat3& g) { return test.membership(kernel::bunge_angles(g)); };
  EXPECT_EQ(bits(copper), 1u << component_index("Copper"));
  // Copper's RD is [1 1 -1]: the twin on that plane is Copper again; on (1 1 1) it is the
  // Copper twin (90, 74.2, 45).
  EXPECT_EQ(bits(twinplot_test::twin_of(copper, {{1, 1, -1}})), 1u << component_index("Copper"));
  EXPECT_EQ(bits(twinplot_test::twin_of(copper, {{1, 1, 1}})),
            1u << component_index("Copper twin"));
  // Goss at 14 degrees from its ideal counts, at 16 it does not (about ND, no symmetry near).
  const kernel::BungeAngles goss{0.0, 45.0, 0.0};
  EXPECT_EQ(test.membership({14.0, 45.0, 0.0}) & (1u << component_index("Goss")),
            1u << component_index("Goss"));
  EXPECT_EQ(test.membership({16.0, 45.0, 0.0}) & (1u << component_index("Goss")), 0u);
  EXPECT_EQ(test.membership(goss), 1u << component_index("Goss"));
  EXPECT_EQ(test.membership({30.0, 30.0, 30.0}), 0u);  // none of them
}

// The share of orientation space within 15 degrees of a component with n distinct equivalents
// whose balls do not meet: n (w - sin w) / pi of the rotation group, w = 15 degrees.
TEST(TextureComponents, RandomTextureMatchesTheShareOfOrientationSpace) {
  std::mt19937 engine(21);
  std::vector<texture::WeightedOrientation> random;
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) {
    random.push_back({1.0, kernel::bunge_angles(twinplot_test::random_orientation(engine))});
  }
  const auto tally = texture::tally_components(random, texture::ComponentTest(15.0), 4);
  const double w = 15.0 * kernel::kRadiansPerDegree;
  const double ball = (w - std::sin(w)) / std::numbers::pi;
  const struct {
    const char* name;
    int equivalents;
  } cases[] = {{"Cube", 24},   {"Goss", 24}, {"Brass", 48},
               {"Copper", 48}, {"S", 96},    {"Rotated cube", 24}};
  for (const auto& c : cases) {
    const double share = c.equivalents * ball;
    const double error = std::sqrt(share * (1.0 - share) / kCount);
    EXPECT_NEAR(tally.percent(component_index(c.name)) / 100.0, share, 3.0 * error) << c.name;
  }
  EXPECT_DOUBLE_EQ(tally.total, kCount);
}

}  // namespace
