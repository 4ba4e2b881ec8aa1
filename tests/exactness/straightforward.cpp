// Fw.d written out from the field rules on the exact decimal.
#include "tests/exactness/straightforward.h"

#include <charconv>
#include <cmath>

namespace straightforward {

std::string fixed(double value, int w, int d) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value > 0 ? (w >= 8 ? "Infinity" : "Inf") : (w >= 9 ? "-Infinity" : "-Inf");
  } else {
    char digits[400];
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, d);
    text.assign(digits, result.ptr);
    if (d == 0) text += '.';
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    const std::size_t lead = text[0] == '-' ? 1 : 0;
    if (text.size() == static_cast<std::size_t>(w) + 1 && text.compare(lead, 2, "0.") == 0)
      text.erase(lead, 1);
  }
  if (text.size() > static_cast<std::size_t>(w))
    return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

}  // namespace straightforward
