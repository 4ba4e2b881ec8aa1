// Fw.d: the decimal digits come from std::to_chars (correctly rounded from the exact binary
// value); this file only applies the field rules to them.
#include "runtime/fixed_format.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace runtime {

// The decimal digits of a field are made two at a time.
const char detail::kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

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

using detail::kDigitPairs;

// Blanks over the w characters of a field; two eight-byte stores for the usual widths.
void put_blanks(char* out, int w) {
  if (w >= 8 && w <= 16) {
    std::memcpy(out, "        ", 8);
    std::memcpy(out + w - 8, "        ", 8);
  } else {
    std::memset(out, ' ', static_cast<std::size_t>(w));
  }
}

char* put_asterisks(char* out, int w) {
  std::memset(out, '*', static_cast<std::size_t>(w));
  return out + w;
}

// F8.4 below 100 in magnitude: the eight characters built in one word and stored at once.
char* put_f8_4(char* out, bool negative, std::uint32_t units) {
  const std::uint64_t word = detail::f8_4_word(negative, units);
  std::memcpy(out, &word, sizeof word);
  return out + 8;
}

// Writes the field from the value rounded to an integer count of units of the last decimal:
// blanks first, then the characters right to left into their places. The rules are those of
// put_fixed_exact: the zero before the point goes only when the field is one character too
// narrow for it, and a field too narrow for the digits and the sign is w asterisks. D is the
// number of decimals when it is known at compile time (the common fields), or -1.
template <int D>
char* put_scaled(char* out, bool negative, std::uint64_t units, int w, int d) {
  if constexpr (D >= 0) d = D;
  if constexpr (D == 4 && std::endian::native == std::endian::little) {
    if (w == 8 && units < 1000000)
      return put_f8_4(out, negative, static_cast<std::uint32_t>(units));
  }
  put_blanks(out, w);
  char* p = out + w;
  int i = d;
  for (; i >= 2; i -= 2) {
    const std::uint64_t rest = units / 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (units - rest * 100), 2);
    units = rest;
  }
  if (i == 1) {
    const std::uint64_t rest = units / 10;
    *--p = static_cast<char>('0' + (units - rest * 10));
    units = rest;
  }
  *--p = '.';  // after the decimals, or last of all for F w.0
  std::ptrdiff_t room = p - out;
  if (units == 0) {
    if (room >= 2) {
      p[-1] = '0';
      p[-2] = negative ? '-' : ' ';
    } else if (room == 1) {
      p[-1] = negative ? '-' : '0';  // a sign leaves no room for the zero
    } else if (negative) {
      return put_asterisks(out, w);
    }
    return out + w;
  }
  while (units != 0) {
    if (room == 0) return put_asterisks(out, w);
    const std::uint64_t rest = units / 10;
    *--p = static_cast<char>('0' + (units - rest * 10));
    units = rest;
    --room;
  }
  if (negative) {
    if (room == 0) return put_asterisks(out, w);
    *--p = '-';
  }
  return out + w;
}

// The shortcut for the common fields: value * 10^d in double is within a tiny fraction of a
// unit of the exact product, so unless the product lies close to a half unit its rounding is
// certain. Returns nullptr when the digits must come from the exact conversion instead.
char* put_fixed_fast(char* out, double value, int w, int d) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (d > 9) return nullptr;
  const double scaled = std::fabs(value) * kPowers[d];
  if (!(scaled < 1099511627776.0)) return nullptr;  // 2^40: the product is within 2^-13 of exact
  // Adding 2^52 rounds the product to the nearest integer, which then stands in the low bits of
  // the sum; the distance to it is exact. Within 0.001 of a half unit the exact route decides.
  constexpr double kTwo52 = 4503599627370496.0;
  const double shifted = scaled + kTwo52;
  if (std::fabs(scaled - (shifted - kTwo52)) > 0.499) return nullptr;
  std::uint64_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  const std::uint64_t units = bits - 0x4330000000000000u;  // the bits of 2^52
  const bool negative = std::signbit(value) && units != 0;
  switch (d) {
    case 4:
      return put_scaled<4>(out, negative, units, w, d);
    case 6:
      return put_scaled<6>(out, negative, units, w, d);
    case 9:
      return put_scaled<9>(out, negative, units, w, d);
    default:
      return put_scaled<-1>(out, negative, units, w, d);
  }
}

}  // namespace

char* put_fixed(char* out, double value, int w, int d) {
  assert(w >= 1 && w <= 64 && d >= 0 && d < w && d <= 30);
  if (!std::isfinite(value)) return put_non_finite(out, value, w);
  if (char* end = put_fixed_fast(out, value, w, d)) return end;
  return put_fixed_exact(out, value, w, d);
}

char* put_fixed_8_4(char* out, double value) {
  const std::uint64_t word = fixed_8_4_word(value);
  std::memcpy(out, &word, sizeof word);
  return out + 8;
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

std::uint64_t detail::fixed_8_4_word_general(double value) {
  char text[8];
  put_fixed(text, value, 8, 4);
  std::uint64_t word;
  std::memcpy(&word, text, 8);
  return word;
}

std::string fixed(double value, int w, int d) {
  std::string text(static_cast<std::size_t>(w), ' ');
  put_fixed(text.data(), value, w, d);
  return text;
}

}  // namespace runtime
