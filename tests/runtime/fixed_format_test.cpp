// Fw.d field rules and the digits against the C library's own fixed-point conversion.
#include "runtime/fixed_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace runtime {
namespace {

struct FixedCase {
  double value;
  int w;
  int d;
  const char* expected;
};

TEST(FixedFormat, FieldRules) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const FixedCase cases[] = {
      {0.5, 8, 4, "  0.5000"},  // the zero before the point is kept
      {-0.5, 8, 4, " -0.5000"},
      {-0.00004, 8, 4, "  0.0000"},  // rounds to zero: no minus sign
      {-0.0, 8, 4, "  0.0000"},
      {999.99995, 8, 4, "********"},  // the exact binary value is above the half
      {999.9999, 8, 4, "999.9999"},
      {-99.99996, 8, 4, "********"},  // -100.0000 needs nine characters
      {-99.9999, 8, 4, "-99.9999"},
      {0.5, 5, 4, ".5000"},  // one character too narrow: the zero goes
      {-0.5, 6, 4, "-.5000"},
      {-0.5, 5, 4, "*****"},
      {12.5, 5, 4, "*****"},
      {1.0 / 6.0, 12, 4, "      0.1667"},
      {0.202732554, 16, 9, "     0.202732554"},
      {-0.34657359, 16, 9, "    -0.346573590"},
      {179.0, 16, 9, "   179.000000000"},
      {10000.0, 9, 4, "*********"},
      {-1000.0, 9, 4, "*********"},
      {-999.99994, 9, 4, "-999.9999"},
      {nan, 8, 4, "     NaN"},
      {-nan, 8, 4, "     NaN"},
      {inf, 8, 4, "Infinity"},
      {-inf, 8, 4, "    -Inf"},
      {-inf, 16, 9, "       -Infinity"},
      {inf, 7, 4, "    Inf"},
      {nan, 2, 1, "**"},
      {3.0, 5, 0, "   3."},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(fixed(c.value, c.w, c.d), c.expected) << c.value << " F" << c.w << "." << c.d;
  }
}

// The digits are the correctly rounded decimal of the binary value, as printf gives them.
TEST(FixedFormat, DigitsAgreeWithPrintf) {
  std::mt19937_64 engine(42);
  std::uniform_real_distribution<double> magnitude(-3.0, 3.0);
  for (int i = 0; i < 100000; ++i) {
    double value = std::pow(10.0, magnitude(engine));
    if (engine() & 1) value = -value;
    if (i % 7 == 0) value = std::round(value * 1e5) / 1e5 + 5e-5;  // near the rounding point
    char expected[64];
    std::snprintf(expected, sizeof expected, "%8.4f", value);
    std::string text = expected;
    if (text.find_first_of("123456789") == std::string::npos) {
      text = "  0.0000";  // printf keeps the sign of a negative zero; the field does not
    }
    if (text.size() > 8) text = "********";
    ASSERT_EQ(fixed(value, 8, 4), text) << value;
  }
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// The shortcut for common fields gives exactly the characters of the exact conversion,
// across widths, decimals, magnitudes, signs and values next to a rounding point.
TEST(FixedFormat, ShortcutMatchesExactConversion) {
  std::mt19937_64 engine(2024);
  std::uniform_real_distribution<double> exponent(-6.0, 7.0);
  const int fields[][2] = {{8, 4}, {9, 4}, {12, 4}, {16, 9}, {5, 4}, {6, 4}, {4, 1}, {5, 0}};
  for (int i = 0; i < 400000; ++i) {
    double value = std::pow(10.0, exponent(engine));
    if (engine() & 1) value = -value;
    const auto& f = fields[i % 8];
    if (i % 3 == 0) {  // just beside a half unit of the last decimal
      const double unit = std::pow(10.0, -f[1]);
      value = (std::round(value / unit) + 0.5) * unit;
      value = std::nextafter(value, (engine() & 1) ? 1e300 : -1e300);
    }
    char fast[64], exact[64];
    put_fixed(fast, value, f[0], f[1]);
    put_fixed_exact(exact, value, f[0], f[1]);
    ASSERT_EQ(std::string(fast, f[0]), std::string(exact, f[0])) << value << " F" << f[0];
  }
  for (double tie : {1.03125, -1.03125, 0.5, 2.5, 0.125, 1e-9, 5e-5}) {
    for (const auto& f : fields) {
      char fast[64], exact[64];
      put_fixed(fast, tie, f[0], f[1]);
      put_fixed_exact(exact, tie, f[0], f[1]);
      EXPECT_EQ(std::string(fast, f[0]), std::string(exact, f[0])) << tie << " F" << f[0];
    }
  }
}

}  // namespace
}  // namespace runtime
