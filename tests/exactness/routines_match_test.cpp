// The faster forms of the routines against their straightforward forms (the library's plain
// routines, and the exact conversion for the fields), bit for bit, on many inputs: random ones
// and the ones that make trouble (ties, NaN, axes whose normalisation is not yet settled, fields
// next to a rounding point or too narrow for their value).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kernel/algebra.h"
#include "kernel/euler.h"
#include "kernel/pole_figure.h"
#include "runtime/fixed_format.h"
#include "runtime/record_format.h"
#include "tests/exactness/straightforward.h"
#include "twinning/ranking.h"
#include "twinning/twin_constants.h"
#include "twinning/twin_orientation.h"
#include "twinning/twinning_strain.h"
#include "twinning/variant_order.h"

namespace {

using kernel::Mat3;
using kernel::TwinMatrices;
using kernel::Vec3;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Bit for bit, except that any two NaN are the same: which NaN an operation passes on depends on
// the order of its operands, which the compiler may swap in a commutative operation, and no NaN
// reaches an output but as "NaN" or as a failed comparison.
bool same_double(double x, double y) {
  return (std::isnan(x) && std::isnan(y)) ||
         std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

template <typename T>
bool same(const T& x, const T& y) {
  static_assert(sizeof(T) % sizeof(double) == 0);
  double a[sizeof(T) / sizeof(double)], b[sizeof(T) / sizeof(double)];
  std::memcpy(a, &x, sizeof(T));
  std::memcpy(b, &y, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T) / sizeof(double); ++i) {
    if (!same_double(a[i], b[i])) return false;
  }
  return true;
}

std::string bits(const Vec3& v) {
  std::string text;
  for (double c : v.v) text += std::to_string(std::bit_cast<std::uint64_t>(c)) + " ";
  return text;
}

class Inputs {
 public:
  explicit Inputs(unsigned seed) : engine_(seed) {}

  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(engine_);
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

  // Random directions of random length, and the awkward ones: along cube axes and the twin-plane
  // normals (tied Schmid factors), zero (NaN factors), with a NaN, tiny and huge.
  Vec3 axis() {
    switch (pick(10)) {
      case 0: {
        static const Vec3 special[] = {{{0, 0, 1}},    {{1, 0, 0}},      {{0, -1, 0}},
                                       {{1, 1, 1}},    {{1, 1, 0}},      {{0, 0, 0}},
                                       {{kNaN, 0, 1}}, {{1e-160, 0, 0}}, {{1e154, 1e154, 0}},
                                       {{-1, 1, -1}},  {{2, 0, 0}}};
        return special[pick(11)];
      }
      case 1:
        // Integer directions: ties between systems of one plane or of symmetric planes.
        return Vec3{{static_cast<double>(pick(5) - 2), static_cast<double>(pick(5) - 2),
                     static_cast<double>(pick(5) - 2)}};
      default: {
        const double scale = std::pow(10.0, uniform(-2.0, 2.0));
        return Vec3{{scale * uniform(-1, 1), scale * uniform(-1, 1), scale * uniform(-1, 1)}};
      }
    }
  }

  Mat3 stress() {
    switch (pick(8)) {
      case 0:
        return kernel::identity_matrix();
      case 1:
        return Mat3{{2, 0, 0, 0, 2, 0, 0, 0, 2}};  // hydrostatic: traction along h, not equal
      case 2:
        return Mat3{{0, 0, 0, 0, 0, 0, 0, 0, 1}};  // uniaxial along [0 0 1]
      case 3:
        return Mat3{};  // zero
      default: {
        Mat3 S;
        for (double& x : S.a) x = uniform(-2, 2);
        if (pick(2) == 0) {  // symmetric, as the dialogue gives it
          S.a[3] = S.a[1];
          S.a[6] = S.a[2];
          S.a[7] = S.a[5];
        }
        return S;
      }
    }
  }

  int code() {
    static const int codes[] = {1, -1, 2, 1, -1, 2, 0, 3};
    return codes[pick(8)];
  }

  Mat3 matrix() {
    Mat3 M;
    for (double& x : M.a) x = uniform(-1.5, 1.5);
    return M;
  }

  // A rotation (as the orientation step makes them) or the identity.
  Mat3 rotation() {
    if (pick(4) == 0) return kernel::identity_matrix();
    Vec3 e = axis();
    kernel::norm(e);
    const double t = uniform(-3, 3), c = std::cos(t), s = std::sin(t);
    const double* x = e.v;
    return Mat3{{x[0] * x[0] * (1 - c) + c, x[0] * x[1] * (1 - c) + s * x[2],
                 x[0] * x[2] * (1 - c) - s * x[1], x[0] * x[1] * (1 - c) - s * x[2],
                 x[1] * x[1] * (1 - c) + c, x[1] * x[2] * (1 - c) + s * x[0],
                 x[0] * x[2] * (1 - c) + s * x[1], x[1] * x[2] * (1 - c) - s * x[0],
                 x[2] * x[2] * (1 - c) + c}};
  }

 private:
  std::mt19937_64 engine_;
};

// Axes that need more than one normalisation to settle are what the axis handling is about:
// the inputs must contain them.
bool settles_at_once(Vec3 a) {
  kernel::norm(a);
  Vec3 b = a;
  kernel::norm(b);
  return same(a, b);
}

TEST(RoutinesMatch, TwinMatricesAndShapeDeformationsInRankOrder) {
  Inputs in(11);
  const twinning::TwinConstants& c = twinning::twin_constants();
  int unsettled = 0;
  for (int i = 0; i < 200000; ++i) {
    const Vec3 axis = in.axis();
    const Mat3 S = in.stress();
    const int code = in.code();
    if (!settles_at_once(axis)) ++unsettled;

    Vec3 a = axis, aRef = axis;
    twinning::VariantOrder order;
    twinning::rank_variants(order, a, S, code);
    TwinMatrices twins, twinsRef, W;
    for (int n = 0; n < 12; ++n) twins[n] = c.mirrors[order[n]];
    for (int n = 0; n < 12; ++n) W[n] = c.deformations[order[n]];
    straightforward::ranked_twin_matrices(twinsRef, aRef, S, code);
    ASSERT_TRUE(same(twins, twinsRef)) << "mirrors, axis " << bits(axis) << " code " << code;
    ASSERT_TRUE(same(a, aRef)) << "ranked axis " << bits(axis);

    Vec3 yRef = axis;
    TwinMatrices WRef;
    straightforward::ranked_shape_deformations(WRef, yRef, S, code);
    ASSERT_TRUE(same(W, WRef)) << "deformations, axis " << bits(axis) << " code " << code;
    ASSERT_TRUE(same(a, yRef)) << "ranked_shape_deformations' axis " << bits(axis);
  }
  EXPECT_GT(unsettled, 1000);
}

// The grain loop's pattern: the same loading again and again with the axis fed back, then a
// new one; the axis settles over the calls, and every call must rank as the fresh route does.
TEST(RoutinesMatch, RankingWithTheAxisFedBack) {
  Inputs in(12);
  const twinning::TwinConstants& c = twinning::twin_constants();
  Vec3 a, aRef;
  Mat3 S;
  int code = 1;
  for (int i = 0; i < 100000; ++i) {
    if (i % 13 == 0) {
      a = aRef = in.axis();
      S = in.stress();
      code = in.code();
    } else if (i % 13 == 7 && in.pick(3) == 0) {
      S = in.stress();  // a new stress with the same code
    }
    twinning::VariantOrder order;
    twinning::rank_variants(order, a, S, code);
    TwinMatrices twinsRef;
    straightforward::ranked_twin_matrices(twinsRef, aRef, S, code);
    for (int n = 0; n < 12; ++n) {
      ASSERT_TRUE(same(c.mirrors[order[n]], twinsRef[n])) << "call " << i << " position " << n;
    }
    ASSERT_TRUE(same(a, aRef)) << "call " << i;

    if (i % 13 == 12) {  // the grain's strain after its poles
      Vec3 y = a, yRef = aRef;
      twinning::VariantOrder strainOrder;
      twinning::rank_variants(strainOrder, y, S, code);
      TwinMatrices W, WRef;
      for (int n = 0; n < 12; ++n) W[n] = c.deformations[strainOrder[n]];
      straightforward::ranked_shape_deformations(WRef, yRef, S, code);
      ASSERT_TRUE(same(W, WRef)) << "call " << i;
      ASSERT_TRUE(same(y, yRef)) << "call " << i;
    }
  }
}

// Ties (equal forces, +0 and -0) and NaN take the passes; distinct forces the counting.
TEST(RoutinesMatch, SortOrderOnTiesNaNAndDistinctForces) {
  Inputs in(13);
  const double values[] = {0.1, 0.2, 0.3, 0.0, -0.0, kNaN, -0.4714, 0.2357, kInf, -kInf};
  for (int i = 0; i < 200000; ++i) {
    std::array<double, 12> forces;
    const int mode = in.pick(3);
    for (double& f : forces) {
      f = mode == 0 ? in.uniform(-0.5, 0.5) : values[in.pick(mode == 1 ? 5 : 10)];
    }
    // sort on whole entries filled in table order, each carrying its index.
    straightforward::Ranking ranking;
    for (int k = 0; k < 12; ++k) {
      kernel::Mat3 tag;
      tag.a[0] = k;
      straightforward::set_ranking_entry(tag, Vec3{}, Vec3{}, ranking, k + 1);
      ranking[k].force = forces[k];
    }
    straightforward::sort_ranking(ranking);
    std::array<int, 12> expected;
    for (int n = 0; n < 12; ++n) expected[n] = static_cast<int>(ranking[n].matrix.a[0]);
    twinning::VariantOrder order;
    auto sorted = forces;
    twinning::sort_order(sorted, order);
    for (int n = 0; n < 12; ++n) {
      ASSERT_EQ(order[n], expected[n]) << "case " << i << " position " << n;
      ASSERT_TRUE(same(sorted[n], forces[expected[n]])) << "case " << i;
    }
  }
}

TEST(RoutinesMatch, PoleFigurePointsFromPreparedMatrices) {
  Inputs in(14);
  const twinning::TwinConstants& c = twinning::twin_constants();
  for (int i = 0; i < 20000; ++i) {
    const Mat3 R = in.pick(5) == 0 ? in.matrix() : in.rotation();
    const Mat3 G = in.pick(5) == 0 ? in.matrix() : in.rotation();
    TwinMatrices TW;
    for (Mat3& T : TW) T = in.pick(4) == 0 ? in.matrix() : c.mirrors[in.pick(12)];
    Vec3 p = in.axis();
    if (in.pick(4) == 0) p = Vec3{{1, 0, 0}};  // s3 = 0 for an identity R and G
    if (in.pick(2) == 0) kernel::norm(p);

    std::array<double, 12> X, Y, XRef, YRef;
    straightforward::variant_pole_points(TW, p, R, G, XRef, YRef);
    Mat3 Rinv, A[12];
    Rinv = kernel::inverse(R);
    for (int k = 0; k < 12; ++k) kernel::twin_pole_matrix(Rinv, TW[k], G, A[k]);
    kernel::pole_points(A, 12, p, X.data(), Y.data());
    ASSERT_TRUE(same(X, XRef) && same(Y, YRef)) << "prepared variant_pole_points, case " << i;

    double x, y, xRef, yRef;
    straightforward::grain_pole_point(p, R, G, xRef, yRef);
    Mat3 M;
    kernel::grain_pole_matrix(Rinv, G, M);
    kernel::pole_point(M, p, x, y);
    ASSERT_TRUE(same(x, xRef) && same(y, yRef)) << "prepared grain_pole_point, case " << i;
  }
}

TEST(RoutinesMatch, EulerAnglesFromTheMirrorInverses) {
  Inputs in(15);
  const twinning::TwinConstants& c = twinning::twin_constants();
  for (int i = 0; i < 20000; ++i) {
    Vec3 d = in.axis(), n = in.axis();
    if (in.pick(3) == 0) {  // the unrotated cube grain: NaN angles
      d = Vec3{{1, 0, 0}};
      n = Vec3{{0, 0, 1}};
    }
    const Mat3 R = in.rotation();
    TwinMatrices TW, TWinverse;
    for (int k = 0; k < 12; ++k) {
      const int system = in.pick(12);
      TW[k] = c.mirrors[system];
      TWinverse[k] = c.mirrorInverses[system];
    }
    kernel::VariantAngles PhiT, phi1T, phi2T, PhiTRef, phi1TRef, phi2TRef;
    double Phi, phi1, phi2, PhiRef, phi1Ref, phi2Ref;
    straightforward::grain_and_variant_euler_angles(d, n, R, TW, PhiTRef, phi1TRef, phi2TRef,
                                                    PhiRef, phi1Ref, phi2Ref);
    Vec3 u, w;
    kernel::grain_frame_angles(d, n, R, u, w, Phi, phi1, phi2);
    for (int k = 0; k < 12; ++k) {
      kernel::variant_frame_angles(TWinverse[k], u, w, PhiT[k], phi1T[k], phi2T[k]);
    }
    ASSERT_TRUE(same(PhiT, PhiTRef) && same(phi1T, phi1TRef) && same(phi2T, phi2TRef))
        << "case " << i;
    ASSERT_TRUE(same(Phi, PhiRef) && same(phi1, phi1Ref) && same(phi2, phi2Ref)) << "case " << i;
  }
}

std::string field(double value, int w, int d) {
  char text[80];
  runtime::put_fixed(text, value, w, d);
  return std::string(text, static_cast<std::size_t>(w));
}

// Every F8.4 count of units up to 100 (the pole-figure and Euler-angle fields), with both signs
// and the doubles next to each half unit; then random values over widths, decimals and
// magnitudes, too narrow fields and the non-finite values.
TEST(RoutinesMatch, FixedFieldsAgainstTheExactConversion) {
  char text[16];
  for (int k = 0; k <= 1000100; ++k) {
    const double half = (k + 0.5) / 1e4;
    for (double v : {k / 1e4, -k / 1e4, std::nextafter(half, 0.0), std::nextafter(half, 1.0)}) {
      const std::string expected = straightforward::fixed(v, 8, 4);
      ASSERT_EQ(field(v, 8, 4), expected) << v;
      runtime::put_fixed_8_4(text, v);
      ASSERT_EQ(std::string(text, 8), expected) << v;
    }
  }
  Inputs in(16);
  const double specials[] = {
      0.0,     -0.0, kNaN, -kNaN,    kInf,     -kInf,           1e300,
      -1e-300, 0.5,  -0.5, 99.99995, -9.99995, 1099511627776.0, 4503599627370496.5};
  for (int i = 0; i < 300000; ++i) {
    const int w = 1 + in.pick(20);
    const int d = in.pick(w < 10 ? w : 10);
    double v = i % 10 == 0 ? specials[in.pick(14)] : std::pow(10.0, in.uniform(-8, 8));
    if (in.pick(2) == 0) v = -v;
    if (i % 3 == 0) v = (std::round(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
    ASSERT_EQ(field(v, w, d), straightforward::fixed(v, w, d)) << v << " F" << w << "." << d;
    if (w == 8 && d == 4) {
      runtime::put_fixed_8_4(text, v);
      ASSERT_EQ(std::string(text, 8), straightforward::fixed(v, 8, 4)) << v;
    }
  }
}

// Records: the layout's literals, blanks and slashes with the fields in their places, and a
// record cut before its first field without a value.
TEST(RoutinesMatch, RecordsOfTheProgramsFormats) {
  using straightforward::fixed;
  const runtime::Format point("(F8.4,2X,F8.4)");
  const runtime::Format row("(F16.9,2X,F16.9,2X,F16.9,2X,F16.9)");
  const runtime::Format report(
      "('--------------------------------------------------',/,'net P:','[',3F12.4,']',"
      "' MAGF=',F12.4,' MAGA=',F12.4)");
  Inputs in(17);
  char text[256];
  for (int i = 0; i < 50000; ++i) {
    const double a = in.uniform(-1, 1), b = i % 7 == 0 ? kNaN : in.uniform(-200, 200);
    const double c = std::pow(10.0, in.uniform(-5, 6)), e = in.uniform(-1e4, 1e4);
    const double values[] = {a, b, c, e, a * e};
    ASSERT_EQ(std::string(text, point.render(text, {values, 2})),
              fixed(a, 8, 4) + "  " + fixed(b, 8, 4) + "\n");
    ASSERT_EQ(std::string(text, row.render(text, {values, 4})),
              fixed(a, 16, 9) + "  " + fixed(b, 16, 9) + "  " + fixed(c, 16, 9) + "  " +
                  fixed(e, 16, 9) + "\n");
    ASSERT_EQ(std::string(text, report.render(text, {values, 5})),
              std::string(50, '-') + "\nnet P:[" + fixed(a, 12, 4) + fixed(b, 12, 4) +
                  fixed(c, 12, 4) + "] MAGF=" + fixed(e, 12, 4) + " MAGA=" + fixed(a * e, 12, 4) +
                  "\n");
    ASSERT_EQ(std::string(text, report.render(text, {values, 1})),
              std::string(50, '-') + "\nnet P:[" + fixed(a, 12, 4) + "\n");
  }
}

}  // namespace
