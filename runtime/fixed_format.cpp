// Fw.d: the decimal digits come from std::to_chars (correctly rounded from the exact binary
// value); this file only applies the field rules to them.
#include "runtime/fixed_format.h"

#include <cassert>
#include <charconv>
#include <cmath>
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

}  // namespace

char* put_fixed(char* out, double value, int w, int d) {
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
