// Pole families in file order, the stereographic projection, and the grain's and variants' points.
#include "kernel/pole_figure.h"

#include <gtest/gtest.h>

#include <vector>

#include "kernel/algebra.h"
#include "kernel/orientation.h"
#include "kernel/sampling.h"
#include "tests/exactness/straightforward.h"

namespace kernel {
namespace {

// The argument is a copy and norm works in place, so the caller keeps its own vector. A const pole
// of a family can be passed as well.
Vec3 unit(Vec3 v) {
  norm(v);
  return v;
}

// Arrays compare element by element under ==, so one EXPECT_EQ checks the values, the count and
// the order of a whole family.
std::vector<std::array<double, 3>> as_triples(std::span<const Vec3> poles) {
  std::vector<std::array<double, 3>> out;
  for (const Vec3& p : poles) out.push_back({p.v[0], p.v[1], p.v[2]});
  return out;
}

TEST(PoleFamily, ListsEachFamilyInFileOrder) {
  using T = std::vector<std::array<double, 3>>;
  EXPECT_EQ(as_triples(pole_family(100)),
            (T{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}));
  EXPECT_EQ(as_triples(pole_family(110)), (T{{1, 1, 0},
                                             {-1, 1, 0},
                                             {1, -1, 0},
                                             {-1, -1, 0},
                                             {1, 0, 1},
                                             {-1, 0, 1},
                                             {1, 0, -1},
                                             {-1, 0, -1},
                                             {0, -1, -1},
                                             {0, 1, 1},
                                             {0, -1, 1},
                                             {0, 1, -1}}));
  EXPECT_EQ(as_triples(pole_family(111)), (T{{1, 1, 1},
                                             {-1, -1, -1},
                                             {-1, -1, 1},
                                             {1, -1, -1},
                                             {-1, 1, -1},
                                             {1, -1, 1},
                                             {1, 1, -1},
                                             {-1, 1, 1}}));
  // {1, 0, 1} is listed under 110, yet 101 itself selects no family: the result is an empty span.
  EXPECT_TRUE(pole_family(101).empty());
}

TEST(Tdttd, ProjectsEachHemisphereFromItsOppositePole) {
  struct Case {
    Vec3 s;
    double X, Y;
  };
  // The inputs are unit vectors. (0.6, 0, 0.8) gives 0.6 / (1 + 0.8) = 1/3, and z = -0.8 gives the
  // same point because the divisor takes |z|. At z = 0 the divisor is 1, so the point lies on the
  // unit circle.
  const Case cases[] = {
      {{{0, 0, 1}}, 0, 0},
      {{{0, 0, -1}}, 0, 0},
      {{{1, 0, 0}}, 1, 0},
      {{{0.6, 0, 0.8}}, 1.0 / 3, 0},
      {{{0.6, 0, -0.8}}, 1.0 / 3, 0},
      {{{0, -0.6, -0.8}}, 0, -1.0 / 3},
      {{{0.6, 0.8, 0}}, 0.6, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s.v[0] << " " << c.s.v[1] << " " << c.s.v[2]);
    // 9 lies outside the unit circle, so a coordinate left unwritten fails the checks below.
    double X = 9, Y = 9;
    stereographic_point(c.s, X, Y);
    // Doubles just below 1 are about 1.1e-16 apart, so 0.6, 0.8 and 1 must match exactly; 1/3 may
    // be off by one last bit.
    EXPECT_NEAR(X, c.X, 1e-16);
    EXPECT_NEAR(Y, c.Y, 1e-16);
  }
}

TEST(Mpog2, CubeGrainPlotsItsSixCubePoles) {
  Vec3 d{{1, 0, 0}}, n{{0, 0, 1}};
  Mat3 G;
  orientation_matrix(d, n, G);
  // One row per pole, in the order of pole_family(100). G has the rows d, d x n = (0, -1, 0) and
  // n, so pole (0, 1, 0) becomes (0, -1, 0) and plots at (0, -1); both poles along n fall on the
  // centre.
  const double expected[6][2] = {{1, 0}, {0, -1}, {0, 0}, {-1, 0}, {0, 1}, {0, 0}};
  int j = 0;
  for (const Vec3& pole : pole_family(100)) {
    SCOPED_TRACE(j + 1);
    double X = 9, Y = 9;
    straightforward::grain_pole_point(unit(pole), identity_matrix(), G, X, Y);
    EXPECT_EQ(X, expected[j][0]);
    EXPECT_EQ(Y, expected[j][1]);
    ++j;
  }
}

// A Brass grain, d = [1 1 -2] along RD on (1 -1 0), turned by 25 degrees at most with fixed
// draws: G of the ideal, R of the turn and y = R d.
struct ScatteredBrass {
  Vec3 d{{1, 1, -2}}, n{{1, -1, 0}};
  Mat3 G, R;
  Vec3 y;
  // The order matters: orientation_matrix normalises d and n in place, so the rotation then reads
  // a unit d and y comes out with unit length.
  ScatteredBrass() {
    orientation_matrix(d, n, G);
    scattered_rotation_from_draws(R, y, d, 25.0, 0.9, 0.3, 0.7, 0.95);
  }
};

TEST(Mpog2, TheRotatedLoadingAxisPlotsOnSampleAxisOne) {
  // y = R d is the crystal direction along sample axis 1 whatever R is:
  // G R^-1 R d = G d = (1, 0, 0).
  ScatteredBrass b;
  double X = 9, Y = 9;
  straightforward::grain_pole_point(b.y, b.R, b.G, X, Y);
  EXPECT_NEAR(X, 1.0, 1e-15);
  EXPECT_NEAR(Y, 0.0, 1e-15);
}

TEST(Tpog2, PlotsPoleThroughEachVariantsOwnTwinMatrix) {
  ScatteredBrass b;
  TwinMatrices TW;
  for (int k = 0; k < 12; ++k) {
    // The draws vary with k, from 0.1 to 0.87 and from 0.9 to 0.35, so the twelve matrices differ
    // and a swapped index shows. Each call overwrites b.y, which this test does not read; b.R and
    // b.G stay as constructed.
    scattered_rotation_from_draws(TW[k], b.y, b.d, 60.0, 0.1 + 0.07 * k, 0.8, 0.35, 0.9 - 0.05 * k);
  }
  const Vec3 p = unit(Vec3{{1, 1, 1}});
  std::array<double, 12> X{}, Y{};
  straightforward::variant_pole_points(TW, p, b.R, b.G, X, Y);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k + 1);
    // TW_n carries p into the grain's crystal frame; the grain's own rule does the rest.
    Vec3 inGrain = matrix_vector(TW[k], p);
    double gx = 9, gy = 9;
    straightforward::grain_pole_point(inGrain, b.R, b.G, gx, gy);
    EXPECT_NEAR(X[k], gx, 1e-15);
    EXPECT_NEAR(Y[k], gy, 1e-15);
  }
}

// With identity twins a variant has nothing to add to the grain's rule, so the points are compared
// for equality, without a tolerance. The pole is parallel to n, which puts it at the centre of the
// figure.
TEST(Tpog2, IdentityTwinsRepeatTheGrainsPoint) {
  Vec3 d{{0, 0, 1}}, n{{1, 1, 0}};
  Mat3 G;
  orientation_matrix(d, n, G);
  TwinMatrices TW;
  TW.fill(identity_matrix());
  const Vec3 p = unit(Vec3{{1, 1, 0}});
  std::array<double, 12> X{}, Y{};
  straightforward::variant_pole_points(TW, p, identity_matrix(), G, X, Y);
  double gx = 9, gy = 9;
  straightforward::grain_pole_point(p, identity_matrix(), G, gx, gy);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(X[k], gx);
    EXPECT_EQ(Y[k], gy);
  }
}

}  // namespace
}  // namespace kernel
