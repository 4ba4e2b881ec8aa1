// Twinning strain of one grain and the polycrystal report, checked as the exact console text
// for an unrotated cube grain under tension, where every figure is known in closed form.
#include "twinning/twinning_strain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "kernel/algebra.h"
#include "runtime/channel.h"
#include "tests/exactness/straightforward.h"
#include "twinning/deformation.h"
#include "twinning/twin_system.h"

namespace {

// Cube {001}<100>: G = diag(1, -1, 1) (rows d, d x n, n), the grain unrotated.
const kernel::Mat3 kCubeG{{1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0}};

// The three members depend on each other: y is the first row of G turned by R. A test that sets
// another G or R must set y to match, or the variants are ranked for a different loading direction
// than the one the sample axes describe.
struct Grain {
  kernel::Mat3 G = kCubeG;
  kernel::Mat3 R = kernel::identity_matrix();
  kernel::Vec3 y{{1.0, 0.0, 0.0}};  // R d
};

// The grain loop's sequence for one grain: sample_axes_in_crystal, ranked_shape_deformations,
// deformed_sample_axes, add_grain_axes.
void add_grain(kernel::AxisTriple& A, Grain grain, const twinning::VariantFractions& fractions,
               std::int32_t m, double f, kernel::AxisTriple* F_out = nullptr) {
  // A is added to, never cleared, so the caller starts it at zero. The grain is taken by value
  // because the ranking normalises y in place. All callers pass Grain{}, whose R is the identity,
  // so Rinv is the identity as well and the order of rotations is not tested through this helper;
  // FindPtrans covers it for the sample axes.
  kernel::AxisTriple P;
  twinning::sample_axes_in_crystal(grain.R, P, grain.G);
  kernel::TwinMatrices W;
  straightforward::ranked_shape_deformations(W, grain.y, kernel::Mat3{}, 1);
  kernel::Mat3 Rinv = kernel::inverse(grain.R);
  kernel::AxisTriple F;
  twinning::deformed_sample_axes(W, Rinv, F, fractions, P, m, f, grain.G);
  twinning::add_grain_axes(A, F);
  if (F_out != nullptr) *F_out = F;
}

std::string report(const kernel::AxisTriple& A, std::int32_t N) {
  std::string text;
  {
    // The channel is given the address of text, so it is flushed and goes out of scope before text
    // is returned.
    runtime::Channel out;
    runtime::Channel::capture(out, &text, "standard output");
    twinning::print_polycrystal_strain(A, N, out);
    out.flush();
  }
  return text;
}

const std::string kRule = "--------------------------------------------------\n";
const std::string kElongation = "the total elongation for the polycrystal is:";

TEST(FindPtrans, GivesTheSampleAxesInGrainCrystalComponents) {
  // P_k = R G^-1 e_k: for orthogonal G the k-th row of G, then rotated by R. A rotation by
  // +90 degrees about crystal axis 3 and the Goss matrix tell R G^-1 from G^-1 R.
  const double s = std::sqrt(0.5);
  const kernel::Mat3 G{{0.0, 0.0, 1.0, -s, s, 0.0, s, s, 0.0}};
  const kernel::Mat3 R{{0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0}};
  kernel::AxisTriple P;
  twinning::sample_axes_in_crystal(R, P, G);
  const double expected[3][3] = {{0.0, 0.0, 1.0}, {-s, -s, 0.0}, {-s, s, 0.0}};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(P[k].v[i], expected[k][i], 1e-15) << k + 1;
  }
}

TEST(Twin, RanksTheShapeDeformationsAndNormalisesTheAxisOnlyForAnAxialLoad) {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  kernel::Mat3 D11, D10;
  // The table counts from 0, so systems[10] is system 11. The deformations are compared with
  // memcmp, which demands that the ranking hands on exactly what shape_deformation computes for
  // the same h and u.
  D11 = twinning::shape_deformation(systems[10].h, systems[10].u);
  D10 = twinning::shape_deformation(systems[9].h, systems[9].u);

  // Tension along [1 0 0] ranks system 11 first and system 10 second.
  kernel::TwinMatrices W;
  // Length 2 makes the normalisation visible: the first component must come back as exactly 1.
  kernel::Vec3 y{{2.0, 0.0, 0.0}};
  straightforward::ranked_shape_deformations(W, y, kernel::Mat3{}, 1);
  EXPECT_EQ(std::memcmp(W[0].a, D11.a, sizeof D11.a), 0);
  EXPECT_EQ(std::memcmp(W[1].a, D10.a, sizeof D10.a), 0);
  EXPECT_EQ(y.v[0], 1.0);

  // A stress tensor: y is neither read nor changed; the identity ties all twelve.
  kernel::Vec3 untouched{{0.0, 0.0, 7.0}};
  straightforward::ranked_shape_deformations(W, untouched, kernel::identity_matrix(),
                                             twinning::kStressTensor);
  EXPECT_EQ(untouched.v[2], 7.0);
  // A full tie reverses the table, so position n, counted from 0, holds the system at index 11 -
  // n: the first is system 12 and the last is system 1.
  for (int n = 0; n < 12; ++n) {
    kernel::Mat3 D = twinning::shape_deformation(systems[11 - n].h, systems[11 - n].u);
    EXPECT_EQ(std::memcmp(W[n].a, D.a, sizeof D.a), 0) << "position " << n + 1;
  }
}

TEST(Fcovrt, FullyTwinnedCubeGrainDeformsTheSampleAxesByTheFirstVariant) {
  kernel::AxisTriple A{};
  kernel::AxisTriple F;
  add_grain(A, Grain{}, {1.0}, 1, 1.0, &F);
  // With fraction 1 nothing of the parent crystal is left, and each axis is deformed by D of
  // system 11 alone, which is I + (1/6) (1 -2 -1)^T (1 1 -1). The first axis becomes (7/6, -1/3,
  // -1/6) in crystal components, and G turns the sign of the second one, giving (7/6, 1/3, -1/6)
  // in the sample frame. The row order is the axis, the column order the component.
  const double expected[3][3] = {
      {7.0 / 6, 1.0 / 3, -1.0 / 6}, {-1.0 / 6, 2.0 / 3, 1.0 / 6}, {-1.0 / 6, -1.0 / 3, 7.0 / 6}};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(F[k].v[i], expected[k][i], 1e-15) << k + 1;
  }
}

// fractions are by rank, not by system, and m says how many of them take part. f is the twinned
// fraction of the whole grain and is passed separately, so a new case must keep it equal to the
// sum of its first m fractions, as the present ones do.
struct ReportCase {
  const char* name;
  twinning::VariantFractions fractions;
  std::int32_t m;
  double f;
  std::string text;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class OneGrainReport : public testing::TestWithParam<ReportCase> {};

// The elongation is the natural logarithm of MAGF / MAGA. For the fully twinned grain the first
// axis has length sqrt(49/36 + 4/36 + 1/36) = sqrt(1.5) = 1.2247, and ln 1.2247 = 0.2027. The
// second has sqrt(0.5) = 0.7071, which gives -0.3466. Spaces and signs count too, since whole
// strings are compared.
TEST_P(OneGrainReport, IsTheExactConsoleText) {
  const ReportCase& c = GetParam();
  kernel::AxisTriple A{};
  add_grain(A, Grain{}, c.fractions, c.m, c.f);
  EXPECT_EQ(report(A, 1), c.text);
}

// The untwinned part keeps its shape, so the half-twinned first axis is 0.5 * 1 + 0.5 * 7/6 =
// 1.0833. With two variants the side components partly cancel: the second component is 0.25 * 1/3
// - 0.25 * 1/6 = 0.0417 instead of 0.1667, and the axis lengthens less, 0.0815 against 0.0946.
INSTANTIATE_TEST_SUITE_P(
    CubeTension, OneGrainReport,
    testing::Values(
        ReportCase{"FullyTwinnedBySystem11",
                   {1.0},
                   1,
                   1.0,
                   kRule +
                       "net P:[      1.1667      0.3333     -0.1667] MAGF=      1.2247 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.2027\n" + kRule +
                       "net P:[     -0.1667      0.6667      0.1667] MAGF=      0.7071 MAGA=      "
                       "1.0000\n" +
                       kElongation + " -0.3466\n" + kRule +
                       "net P:[     -0.1667     -0.3333      1.1667] MAGF=      1.2247 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.2027\n"},
        ReportCase{"HalfTwinned",
                   {0.5},
                   1,
                   0.5,
                   kRule +
                       "net P:[      1.0833      0.1667     -0.0833] MAGF=      1.0992 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.0946\n" + kRule +
                       "net P:[     -0.0833      0.8333      0.0833] MAGF=      0.8416 MAGA=      "
                       "1.0000\n" +
                       kElongation + " -0.1724\n" + kRule +
                       "net P:[     -0.0833     -0.1667      1.0833] MAGF=      1.0992 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.0946\n"},
        // Two variants, systems 11 and 10, a quarter each.
        ReportCase{"TwoQuarterVariants",
                   {0.25, 0.25},
                   2,
                   0.5,
                   kRule +
                       "net P:[      1.0833      0.0417      0.0417] MAGF=      1.0849 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.0815\n" + kRule +
                       "net P:[     -0.0833      0.9583     -0.0417] MAGF=      0.9629 MAGA=      "
                       "1.0000\n" +
                       kElongation + " -0.0379\n" + kRule +
                       "net P:[     -0.0833     -0.0417      0.9583] MAGF=      0.9629 MAGA=      "
                       "1.0000\n" +
                       kElongation + " -0.0379\n"},
        // Nothing twinned: every axis keeps its length whatever the variants.
        ReportCase{"Untwinned",
                   {0.0, 0.0, 0.0},
                   3,
                   0.0,
                   kRule +
                       "net P:[      1.0000      0.0000      0.0000] MAGF=      1.0000 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.0000\n" + kRule +
                       "net P:[      0.0000      1.0000      0.0000] MAGF=      1.0000 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.0000\n" + kRule +
                       "net P:[      0.0000      0.0000      1.0000] MAGF=      1.0000 MAGA=      "
                       "1.0000\n" +
                       kElongation + "  0.0000\n"}),
    [](const testing::TestParamInfo<ReportCase>& c) { return std::string(c.param.name); });

// The vectors are summed and not averaged: 3 * 7/6 = 3.5 for the first component, and MAGA grows
// to 3 with the grain count. The ratio of the lengths is unchanged, so the elongations are too.
// The count given to report must equal the number of grains added.
TEST(Strain, IdenticalGrainsGiveTheElongationsOfOneGrain) {
  kernel::AxisTriple A{};
  for (int g = 0; g < 3; ++g) add_grain(A, Grain{}, {1.0}, 1, 1.0);
  EXPECT_EQ(report(A, 3), kRule +
                              "net P:[      3.5000      1.0000     -0.5000] MAGF=      3.6742 MAGA="
                              "      3.0000\n" +
                              kElongation + "  0.2027\n" + kRule +
                              "net P:[     -0.5000      2.0000      0.5000] MAGF=      2.1213 MAGA="
                              "      3.0000\n" +
                              kElongation + " -0.3466\n" + kRule +
                              "net P:[     -0.5000     -1.0000      3.5000] MAGF=      3.6742 MAGA="
                              "      3.0000\n" +
                              kElongation + "  0.2027\n");
}

// Both lengths are 0, and the logarithm of 0/0 is NaN. The report still prints all three blocks,
// with NaN written without a sign and right-aligned in the same eight characters as a number.
TEST(Strain, NoGrainsReportsNaNElongations) {
  const kernel::AxisTriple A{};
  const std::string block =
      kRule + "net P:[      0.0000      0.0000      0.0000] MAGF=      0.0000 MAGA=      0.0000\n" +
      kElongation + "     NaN\n";
  EXPECT_EQ(report(A, 0), block + block + block);
}

}  // namespace
