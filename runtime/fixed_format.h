// Fw.d rendering of a double: the correctly rounded decimal of the exact binary value,
// right-aligned in w characters. The zero before the point is kept unless the field is one
// character too narrow for it; a negative value that rounds to zero loses its sign; a value
// that does not fit is w asterisks; there is never a plus sign. Non-finite values are
// right-aligned "NaN", "Infinity"/"Inf", "-Infinity"/"-Inf", or w asterisks.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace runtime {

// Writes exactly w characters at out and returns out + w. Requires 1 <= w <= 64, 0 <= d < w.
char* put_fixed(char* out, double value, int w, int d);

// put_fixed(out, value, 8, 4), the field of every pole-figure and Euler-angle record, with its
// common case (a finite value below 100 in magnitude) taken first.
char* put_fixed_8_4(char* out, double value);

// The same field, always from std::to_chars: the reference that put_fixed's shortcut for
// common fields must match bit for bit.
char* put_fixed_exact(char* out, double value, int w, int d);

// Convenience for tests and cold paths.
std::string fixed(double value, int w, int d);

// The eight characters of put_fixed_8_4 as one word: character k in byte k (the word stored in
// memory gives the characters in order). Its common case is written out here, so that the
// records below are built in registers without a call; the rest takes put_fixed_8_4.
std::uint64_t fixed_8_4_word(double value);

// The records of the pole figures and the Euler angles, (F8.4,2X,F8.4) and
// (F8.4,2X,F8.4,2X,F8.4) with their line ends: the characters Format::render writes for them,
// stored as whole words. Each returns the end of its record.
char* put_point_record(char* out, double x, double y);
char* put_angles_record(char* out, double Phi, double phi1, double phi2);
inline constexpr std::size_t kPointRecordLength = 19;
inline constexpr std::size_t kAnglesRecordLength = 29;

namespace detail {

std::uint64_t fixed_8_4_word_general(double value);

// "00" to "99", two characters per pair.
extern const char kDigitPairs[201];

// The field of a value below 100 in magnitude from its count of ten-thousandths. The sign goes
// before the first digit: in place of the blank before a single integer digit, or first.
inline std::uint64_t f8_4_word(bool negative, std::uint32_t units) {
  const std::uint32_t whole = units / 10000;
  const std::uint32_t decimals = units - whole * 10000;
  const std::uint32_t high = decimals / 100;
  const std::uint32_t tens = whole / 10;
  const std::uint64_t sign = ' ' + ('-' - ' ') * static_cast<std::uint64_t>(negative);
  const std::uint64_t ones = '0' + (whole - tens * 10);
  // Both layouts, and the one that fits chosen by a mask: pole-figure points always have one
  // integer digit, Euler angles one or two, as good as at random.
  const std::uint64_t one = ' ' | sign << 8 | ones << 16;
  const std::uint64_t two = sign | static_cast<std::uint64_t>('0' + tens) << 8 | ones << 16;
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(tens != 0);
  std::uint16_t upper, lower;
  std::memcpy(&upper, kDigitPairs + 2 * high, 2);
  std::memcpy(&lower, kDigitPairs + 2 * (decimals - high * 100), 2);
  return (two & mask) | (one & ~mask) | std::uint64_t{'.'} << 24 |
         static_cast<std::uint64_t>(upper) << 32 | static_cast<std::uint64_t>(lower) << 48;
}

}  // namespace detail

inline std::uint64_t fixed_8_4_word(double value) {
  if constexpr (std::endian::native == std::endian::little) {
    // put_fixed_8_4's steps: the product rounded to units by the addition of 2^52, and taken
    // only when it lies clearly off a half unit (the exact conversion decides the others).
    const double scaled = std::fabs(value) * 1e4;
    if (scaled < 999999.0) {
      constexpr double kTwo52 = 4503599627370496.0;
      const double shifted = scaled + kTwo52;
      if (!(std::fabs(scaled - (shifted - kTwo52)) > 0.499)) {
        const std::uint64_t units =
            std::bit_cast<std::uint64_t>(shifted) - std::bit_cast<std::uint64_t>(kTwo52);
        const bool negative = std::signbit(value) & (units != 0);
        return detail::f8_4_word(negative, static_cast<std::uint32_t>(units));
      }
    }
  }
  return detail::fixed_8_4_word_general(value);
}

inline char* put_point_record(char* out, double x, double y) {
  const std::uint64_t first = fixed_8_4_word(x);
  const std::uint64_t second = fixed_8_4_word(y);
  std::memcpy(out, &first, 8);
  std::memcpy(out + 8, "  ", 2);
  std::memcpy(out + 10, &second, 8);
  out[18] = '\n';
  return out + kPointRecordLength;
}

inline char* put_angles_record(char* out, double Phi, double phi1, double phi2) {
  const std::uint64_t first = fixed_8_4_word(Phi);
  const std::uint64_t second = fixed_8_4_word(phi1);
  const std::uint64_t third = fixed_8_4_word(phi2);
  std::memcpy(out, &first, 8);
  std::memcpy(out + 8, "  ", 2);
  std::memcpy(out + 10, &second, 8);
  std::memcpy(out + 18, "  ", 2);
  std::memcpy(out + 20, &third, 8);
  out[28] = '\n';
  return out + kAnglesRecordLength;
}

}  // namespace runtime
