// The ORIENTATIONS.TXT fields: put_fixed where the value fits, std::to_chars in full where not.
#include "runtime/orientation_fields.h"

#include <charconv>
#include <cstring>

#include "runtime/fixed_format.h"

namespace runtime {

namespace {
constexpr int kDecimals = 6;
}  // namespace

char* put_orientation_integer(char* out, std::int64_t value, int w) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const int length = static_cast<int>(result.ptr - digits);
  for (int i = length; i < w; ++i) *out++ = ' ';
  std::memcpy(out, digits, static_cast<std::size_t>(length));
  return out + length;
}

char* put_orientation_number(char* out, double value, int w) {
  *out++ = ' ';
  // put_fixed fills a field that is too narrow with asterisks, so a '*' in first place sends the
  // value to be rewritten from the same spot. Sign, 309 digits, point and 6 decimals make 317
  // characters, within the 320.
  char* end = put_fixed(out, value, w, kDecimals);
  if (*out != '*') return end;
  return std::to_chars(out, out + 320, value, std::chars_format::fixed, kDecimals).ptr;
}

char* put_orientation_turn_angle(char* out, double degrees) {
  char* end = put_orientation_number(out, degrees, 10);
  // 359.9999996 prints as 360.000000; the replacement is also 11 characters, so end stays right.
  if (std::memcmp(out, " 360.000000", 11) == 0) std::memcpy(out, "   0.000000", 11);
  return end;
}

}  // namespace runtime
