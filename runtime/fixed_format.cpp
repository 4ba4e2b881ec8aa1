// Fw.d: the decimal digits come from std::to_chars (correctly rounded from the exact binary
// value); this file only applies the field rules to them.
#include "runtime/fixed_format.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace runtime {
namespace {

char* put_right_aligned(char* out, const char* text, int length, int w) {
  if (length > w) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return out + w;
  }
  std::memset(out, ' ', static_cast<std::size_t>(w - length));
  std::memcpy(out + (w - length), text, static_cast<std::size_t>(length));
  return out + w;
}

char* put_non_finite(char* out, double value, int w) {
  const char* text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (value > 0) {
    text = w >= 8 ? "Infinity" : "Inf";
  } else {
    text = w >= 9 ? "-Infinity" : "-Inf";
  }
  return put_right_aligned(out, text, static_cast<int>(std::strlen(text)), w);
}

// Writes the field from the value rounded to an integer count of units of the last decimal.
char* put_scaled(char* out, bool negative, std::uint64_t scaled, int w, int d) {
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  if (d == 0) *--p = '.';  // F w.0 still writes its decimal point
  for (int i = 0; i < d; ++i) {
    *--p = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (d > 0) *--p = '.';
  const bool below_one = scaled == 0;
  do {
    *--p = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled != 0);
  if (negative) *--p = '-';
  int length = static_cast<int>(end - p);
  if (length == w + 1 && below_one && d > 0) {
    // One character too many: drop the zero before the point.
    if (negative) p[1] = '-';
    ++p;
    --length;
  }
  return put_right_aligned(out, p, length, w);
}

// The shortcut for the common fields: value * 10^d in double is within a tiny fraction of a
// unit of the exact product, so unless the product lies close to a half unit its rounding is
// certain. Returns nullptr when the digits must come from the exact conversion instead.
char* put_fixed_fast(char* out, double value, int w, int d) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (d > 9) return nullptr;
  const double magnitude = value < 0 ? -value : value;
  const double scaled = magnitude * kPowers[d];
  if (!(scaled < 1099511627776.0)) return nullptr;  // 2^40: the product is within 2^-13 of exact
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction > 0.499 && fraction < 0.501) return nullptr;
  const std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return put_scaled(out, value < 0 && units != 0, units, w, d);
}

}  // namespace

char* put_fixed(char* out, double value, int w, int d) {
  assert(w >= 1 && w <= 64 && d >= 0 && d < w && d <= 30);
  if (!std::isfinite(value)) return put_non_finite(out, value, w);
  if (char* end = put_fixed_fast(out, value, w, d)) return end;
  return put_fixed_exact(out, value, w, d);
}

char* put_fixed_exact(char* out, double value, int w, int d) {
  assert(w >= 1 && w <= 64 && d >= 0 && d < w && d <= 30);
  if (!std::isfinite(value)) return put_non_finite(out, value, w);

  // The largest double has 309 integer digits.
  char digits[352];
  auto [end, ec] =
      std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::fixed, d);
  assert(ec == std::errc());
  (void)ec;
  if (d == 0) *end++ = '.';  // F w.0 still writes its decimal point

  char* begin = digits;
  if (*begin == '-') {
    bool all_zero = true;
    for (const char* p = begin + 1; p < end; ++p) {
      if (*p != '0' && *p != '.') {
        all_zero = false;
        break;
      }
    }
    if (all_zero) ++begin;  // no minus sign on a value that rounds to zero
  }
  int length = static_cast<int>(end - begin);
  if (length == w + 1) {
    // One character too many: drop the zero before the point, if that is what it starts with.
    char* lead = begin + (*begin == '-' ? 1 : 0);
    if (lead[0] == '0' && lead + 1 < end && lead[1] == '.') {
      if (lead != begin) lead[0] = '-';
      ++begin;
      --length;
    }
  }
  return put_right_aligned(out, begin, length, w);
}

std::string fixed(double value, int w, int d) {
  std::string text(static_cast<std::size_t>(w), ' ');
  put_fixed(text.data(), value, w, d);
  return text;
}

}  // namespace runtime
