// Fixed notation through std::to_chars.
#include "runtime/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace runtime {

std::string fixed_number(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  decimals = std::clamp(decimals, 0, 20);
  char buffer[1 + 309 + 1 + 20];  // sign, integer digits, point, decimals
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "?";  // cannot happen: the buffer holds any double
  std::string text(buffer, result.ptr);
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace runtime
