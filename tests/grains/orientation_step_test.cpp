// The orientation step: the component each texture choice gives a grain, the fibre rules, and the
// draws the step takes, in order: selecting draw, fibre draws, then the rotation's.
#include "grains/orientation_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "grains/texture_component.h"
#include "kernel/algebra.h"
#include "kernel/sampling.h"
#include "tests/kernel/recorded_draws.h"

namespace grains {
namespace {

using kernel::Mat3;
using kernel::Vec3;
using testing_support::first_draws;
using testing_support::stream_has_used;

// Compares the stored bytes, which is stricter than ==: 0.0 and -0.0 count as different, and a
// result that is one last bit off fails. The sizeof covers all elements only while v is an array
// inside Vec3.
bool same_bits(const Vec3& a, const Vec3& b) {
  return std::memcmp(a.v, b.v, sizeof a.v) == 0;
}
bool same_bits(const Mat3& A, const Mat3& B) {
  return std::memcmp(A.a, B.a, sizeof A.a) == 0;
}

// Takes its vector by value because norm works in place; the caller's own vector keeps its bits
// and can still be normalised later.
Vec3 unit(Vec3 v) {
  kernel::norm(v);
  return v;
}

// The next double towards 2.0, so the smallest step past a threshold in 0 to 1. Paired with the
// threshold itself, it pins down which side equality falls on.
double above(double x) {
  return std::nextafter(x, 2.0);
}
// The next double towards -1.0, the mirror of above for limits that are themselves excluded.
double below(double x) {
  return std::nextafter(x, -1.0);
}

// The pair the texture menu leaves for the fixed choices: each vector normalised once.
struct FixedPair {
  Vec3 d, n;
};
FixedPair menu_pair(Vec3 d, Vec3 n) {
  return {unit(d), unit(n)};
}

struct Orientation {
  Vec3 d, n, y;
  Mat3 R;
};

// Runs one orientation step with fresh settings and outputs. The stream is the caller's and moves
// on by the draws taken, so a test can check it afterwards or pass it on to the next grain. The
// pair in fixed goes into the settings for every choice, though the tests only expect it back from
// choices 2 and 11.
Orientation step(kernel::DrawStream& stream, std::int32_t choice, bool textured, std::int32_t grain,
                 double maxAngle = 20.0,
                 const FixedPair& fixed = menu_pair(Vec3{{1, 0, 0}}, Vec3{{0, 0, 1}})) {
  SharedSettings settings;
  settings.textureChoice = choice;
  settings.textured = textured;
  settings.idealDirection = fixed.d;
  settings.idealNormal = fixed.n;
  settings.maxRotationAngle = -1.0;  // the angle given apart is the one used
  Orientation o;
  orientation_step(stream, settings, maxAngle, grain, o.d, o.n, o.R, o.y);
  return o;
}

TEST(TextureComponents, SelectingDrawPicksTheComponentAtEachThreshold) {
  using C = TextureComponent;
  using Selector = TextureComponent (*)(double);
  // The limits are single-precision values widened to double, not the decimal ones: 0.3f is about
  // 0.300000012. A draw of exactly f3 must still give Copper for hot rolling; a limit written as
  // the double 0.3 would already give Cube there.
  const double f15 = static_cast<double>(0.15f), f3 = static_cast<double>(0.3f),
               f6 = static_cast<double>(0.6f);
  struct Case {
    const char* name;
    Selector select;
    double u;
    C expected;
  };
  // The multi-component limits exclude equality, so 0.25 already gives Goss, while the other
  // selectors include it, so 0.25 still gives Copper for the tensile test. Each selector is also
  // tried at 0.0 and 1.0, the ends of the range.
  const Case cases[] = {
      {"brass", brass_component, 0.0, C::BrassFirst},
      {"brass", brass_component, 0.5, C::BrassFirst},
      {"brass", brass_component, above(0.5), C::BrassSecond},
      {"brass", brass_component, 1.0, C::BrassSecond},
      {"multi", multi_component, 0.0, C::Cube},
      {"multi", multi_component, below(0.25), C::Cube},
      {"multi", multi_component, 0.25, C::Goss},
      {"multi", multi_component, 0.5, C::BrassSecond},
      {"multi", multi_component, 0.75, C::Copper},
      {"multi", multi_component, 1.0, C::Copper},
      {"hot", hot_rolling_component, 0.0, C::Copper},
      {"hot", hot_rolling_component, f3, C::Copper},
      {"hot", hot_rolling_component, above(f3), C::Cube},
      {"hot", hot_rolling_component, f6, C::Cube},
      {"hot", hot_rolling_component, above(f6), C::AFibre},
      {"hot", hot_rolling_component, 1.0, C::AFibre},
      {"cold", cold_rolling_component, 0.0, C::Copper},
      {"cold", cold_rolling_component, f15, C::Copper},
      {"cold", cold_rolling_component, above(f15), C::ColdRolling},
      {"cold", cold_rolling_component, f3, C::ColdRolling},
      {"cold", cold_rolling_component, above(f3), C::AFibre},
      {"cold", cold_rolling_component, 1.0, C::AFibre},
      {"tensile", tensile_test_component, 0.0, C::Copper},
      {"tensile", tensile_test_component, 0.25, C::Copper},
      {"tensile", tensile_test_component, above(0.25), C::Cube},
      {"tensile", tensile_test_component, 0.5, C::Cube},
      {"tensile", tensile_test_component, above(0.5), C::AFibre},
      {"tensile", tensile_test_component, 1.0, C::AFibre},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.select(c.u), c.expected) << c.name << " at u = " << c.u;
  }
}

TEST(TextureComponents, FixedComponentsAreTheirMillerPairsNormalisedOnce) {
  using C = TextureComponent;
  struct Case {
    C component;
    Vec3 d, n;
  };
  // Written as integer Miller indices and normalised in the loop. The bitwise comparison there
  // also fixes the number of passes: a component normalised twice could differ in the last bit.
  const Case cases[] = {
      {C::Cube, {{1, 0, 0}}, {{0, 0, 1}}},          {C::Goss, {{0, 0, 1}}, {{1, 1, 0}}},
      {C::BrassFirst, {{1, 1, -2}}, {{1, -1, 0}}},  {C::BrassSecond, {{1, 1, 2}}, {{1, -1, 0}}},
      {C::Copper, {{1, 1, -1}}, {{1, 1, 2}}},       {C::ColdRolling, {{0, -2, 1}}, {{1, 1, 2}}},
      {C::EOrientation, {{1, 1, 0}}, {{1, -1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.component));
    Vec3 d, n;
    set_component_orientation(c.component, d, n);
    EXPECT_TRUE(same_bits(d, unit(c.d)));
    EXPECT_TRUE(same_bits(n, unit(c.n)));
  }
}

TEST(FibreGrains, AFibreFromDrawsPointTwoAndPointNine) {
  Vec3 d, n;
  afibre_orientation(0.2, 0.9, d, n);  // a = -0.3, b = 0.4: d = [-0.3 0.3 0.4] normalised
  // The length is sqrt(0.09 + 0.09 + 0.16) = 0.5831, so 0.3 / 0.5831 = 0.5145 and 0.4 / 0.5831 =
  // 0.6860.
  EXPECT_NEAR(d.v[0], -0.5145, 5e-5);
  EXPECT_NEAR(d.v[1], 0.5145, 5e-5);
  EXPECT_NEAR(d.v[2], 0.6860, 5e-5);
  // Holds exactly, not just nearly: the first two components start as a value and its negative and
  // are divided by the same length, which keeps d perpendicular to [1 1 0].
  EXPECT_EQ(d.v[1], -d.v[0]);
  EXPECT_TRUE(same_bits(n, unit(Vec3{{1, 1, 0}})));
}

TEST(FibreGrains, RFibreDirectionLiesInTheOneOneOnePlane) {
  Vec3 d, n;
  rfibre_orientation(0.2, 0.9, d, n);  // a = -0.3, b = 0.4: d = [-0.3 0.4 -0.1] normalised
  // The squares 0.09 + 0.16 + 0.01 add up to 0.26. The third component is -(a + b) = -0.1, so the
  // three sum to zero, which is what puts d in the plane of n = [1 1 1].
  const double length = std::sqrt(0.26);
  EXPECT_NEAR(d.v[0], -0.3 / length, 1e-15);
  EXPECT_NEAR(d.v[1], 0.4 / length, 1e-15);
  EXPECT_NEAR(d.v[2], -0.1 / length, 1e-15);
  EXPECT_TRUE(same_bits(n, unit(Vec3{{1, 1, 1}})));
}

TEST(OrientationStep, FirstGrainOfARandomRunIsTheUnrotatedCube) {
  const auto draws = first_draws(2);
  kernel::DrawStream stream;
  const Orientation o = step(stream, 0, false, 1);
  EXPECT_TRUE(stream_has_used(stream, draws, 0));
  EXPECT_TRUE(same_bits(o.R, kernel::identity_matrix()));
  EXPECT_TRUE(same_bits(o.d, Vec3{{1, 0, 0}}));
  EXPECT_TRUE(same_bits(o.n, Vec3{{0, 0, 1}}));
  // With the identity as rotation, y is d itself, down to the bits.
  EXPECT_TRUE(same_bits(o.y, Vec3{{1, 0, 0}}));
}

TEST(OrientationStep, FixedChoicesCopyTheMenuPairWithoutNormalisingAgain) {
  // The Goss n normalised once keeps its first-pass bits; a second norm would change them.
  const FixedPair goss = menu_pair(Vec3{{0, 0, 1}}, Vec3{{1, 1, 0}});
  // Guards the test's own premise: if a second norm left these bits alone, the comparisons below
  // could not tell a copied pair from one normalised again.
  ASSERT_FALSE(same_bits(goss.n, unit(goss.n)));
  kernel::DrawStream stream;
  for (std::int32_t choice : {2, 11}) {
    SCOPED_TRACE(choice);
    // Grain 2 is rotated and grain 1 is not, yet both must return the same d and n: the rotation
    // goes into R and y only.
    for (std::int32_t grain : {1, 2}) {
      const Orientation o = step(stream, choice, true, grain, 20.0, goss);
      EXPECT_TRUE(same_bits(o.d, goss.d));
      EXPECT_TRUE(same_bits(o.n, goss.n));
    }
  }
}

TEST(OrientationStep, TakesTheDrawsOfEachChoice) {
  struct Case {
    std::int32_t choice;
    bool textured;
    std::int32_t grain;
    int draws;
  };
  // 7, 8, 9: the first draw of a run (0.8147...) picks an a-fibre grain, so 1 + 2 draws.
  const Case cases[] = {
      {0, false, 1, 0}, {0, false, 2, 3}, {1, true, 1, 0},  {1, true, 2, 4},  {2, true, 2, 4},
      {3, true, 1, 1},  {3, true, 2, 5},  {4, true, 1, 0},  {4, true, 2, 4},  {5, true, 1, 1},
      {5, true, 2, 5},  {6, true, 1, 2},  {6, true, 2, 6},  {7, true, 1, 3},  {8, true, 1, 3},
      {9, true, 1, 3},  {9, true, 2, 7},  {10, true, 1, 2}, {10, true, 2, 6}, {11, true, 1, 0},
      {11, true, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "choice " << c.choice << " grain " << c.grain);
    const auto draws = first_draws(c.draws + 2);
    // The counts for 7, 8 and 9 hold only if the first draw selects the fibre. Checking that first
    // makes a changed draw sequence fail here, with its cause, and not as a puzzling count.
    if (c.choice >= 7 && c.choice <= 9) {
      ASSERT_EQ(hot_rolling_component(draws[0]), TextureComponent::AFibre);
      ASSERT_EQ(cold_rolling_component(draws[0]), TextureComponent::AFibre);
      ASSERT_EQ(tensile_test_component(draws[0]), TextureComponent::AFibre);
    }
    // A new stream for each case, so its count starts at the first draw.
    kernel::DrawStream stream;
    step(stream, c.choice, c.textured, c.grain);
    EXPECT_TRUE(stream_has_used(stream, draws, c.draws));
  }
}

TEST(OrientationStep, DrawsTheComponentAndItsFibreBeforeTheRotation) {
  // Cold rolling, grain 2: the selecting draw (an a-fibre grain), u1, u2, then scattered_rotation's
  // four, applied to the normalised fibre direction.
  const auto draws = first_draws(9);
  ASSERT_EQ(cold_rolling_component(draws[0]), TextureComponent::AFibre);
  kernel::DrawStream stream;
  // Seven draws are used in this order: draws[0] selects, draws[1] and draws[2] place the fibre
  // direction, draws[3] to draws[6] rotate. The expected values below are rebuilt from those
  // positions, so a change of order shows up in the bits.
  const Orientation o = step(stream, 8, true, 2, 15.0);
  Vec3 d, n;
  afibre_orientation(draws[1], draws[2], d, n);
  EXPECT_TRUE(same_bits(o.d, d));
  EXPECT_TRUE(same_bits(o.n, n));
  Mat3 R;
  Vec3 y;
  kernel::scattered_rotation_from_draws(R, y, d, 15.0, draws[3], draws[4], draws[5], draws[6]);
  EXPECT_TRUE(same_bits(o.R, R));
  EXPECT_TRUE(same_bits(o.y, y));
}

TEST(OrientationStep, RandomTextureRotatesLaterGrainsByRotRand) {
  const auto draws = first_draws(5);
  kernel::DrawStream stream;
  const Orientation o = step(stream, 0, false, 2);
  Mat3 R;
  Vec3 y;
  // An untextured grain takes three draws from the very start of the stream, with no selecting
  // draw before them, and turns the cube direction [1 0 0].
  kernel::random_rotation_from_draws(R, y, Vec3{{1, 0, 0}}, draws[0], draws[1], draws[2]);
  EXPECT_TRUE(same_bits(o.R, R));
  EXPECT_TRUE(same_bits(o.y, y));
}

TEST(OrientationStep, MultiComponentNeverGivesTheFirstBrassVariant) {
  // One stream serves all grains. A new one per grain would repeat the same selecting draw and so
  // the same component.
  kernel::DrawStream stream;
  // The direction d alone tells the components apart, so each n is dropped into scratch. The two
  // brass variants differ only in the sign of the third index, [1 1 -2] against [1 1 2].
  Vec3 cube, goss, brassFirst, brassSecond, copper, scratch;
  set_component_orientation(TextureComponent::Cube, cube, scratch);
  set_component_orientation(TextureComponent::Goss, goss, scratch);
  set_component_orientation(TextureComponent::BrassFirst, brassFirst, scratch);
  set_component_orientation(TextureComponent::BrassSecond, brassSecond, scratch);
  set_component_orientation(TextureComponent::Copper, copper, scratch);
  constexpr int kGrains = 4000;
  int counts[4] = {0, 0, 0, 0};
  for (int g = 1; g <= kGrains; ++g) {
    const Orientation o = step(stream, 5, true, g, 10.0);
    ASSERT_FALSE(same_bits(o.d, brassFirst)) << "grain " << g;
    const Vec3* seen[4] = {&cube, &goss, &brassSecond, &copper};
    int matched = 0;
    for (int i = 0; i < 4; ++i) {
      if (same_bits(o.d, *seen[i])) {
        ++counts[i];
        ++matched;
      }
    }
    // Exactly one match: none would mean an unexpected direction, two would mean that the
    // components cannot be told apart and the counts are worthless.
    ASSERT_EQ(matched, 1) << "grain " << g;
  }
  // Four equal shares of 4000 grains are 1000 each, and the tolerance is 200. The standard
  // deviation of a share is about 27, so only a wrong threshold or a poor stream gets near the
  // limit.
  for (int count : counts) EXPECT_NEAR(count, kGrains / 4, kGrains / 20);
}

}  // namespace
}  // namespace grains
