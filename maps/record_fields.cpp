// Splitting and number reading for the list and map readers.
#include "maps/record_fields.h"

#include <string.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>

namespace maps {

// Cuts text into lines and fields and reads fields as numbers, mostly as views into the caller's
// text, which must outlive them. LineCursor walks complete text, while has_whole_line and
// end_of_whole_lines tell how much of a partly read buffer can be cut already. field_number
// reports faults through shown, so messages quote the field in a bounded, printable form.
std::string_view LineCursor::next() {
  const char* const base = text_.data();
  // The search runs again only once at_ has passed the kept '\n'. In "a\rb\nc" the first call
  // finds it at 3, the second reuses it to return "b", and the third searches anew from 4.
  if (!lfKnown_ || lf_ < at_) {
    const void* lf = std::memchr(base + at_, '\n', text_.size() - at_);
    lf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : text_.size();
    lfKnown_ = true;
  }
  const std::size_t start = at_;
  const void* cr = std::memchr(base + start, '\r', lf_ - start);
  if (cr == nullptr) {
    at_ = std::min(lf_ + 1, text_.size());
    return text_.substr(start, lf_ - start);
  }
  const auto q = static_cast<std::size_t>(static_cast<const char*>(cr) - base);
  // The min keeps position() within the text when the last line has no '\n'.
  at_ = std::min((q + 1 == lf_) ? lf_ + 1 : q + 1, text_.size());  // "\r\n" is one line end
  return text_.substr(start, q - start);
}

bool has_whole_line(std::string_view text, std::size_t at, bool atEnd) {
  if (at >= text.size()) return false;
  if (atEnd) return true;
  const char* const base = text.data() + at;
  const std::size_t rest = text.size() - at;
  if (std::memchr(base, '\n', rest) != nullptr) return true;
  const void* cr = std::memchr(base, '\r', rest);
  // If the first '\r' is the last byte it is the only one, and a '\n' may still arrive; any byte
  // after it settles the line end.
  return cr != nullptr && static_cast<const char*>(cr) != base + rest - 1;
}

std::size_t end_of_whole_lines(std::string_view text, bool atEnd) {
  if (atEnd) return text.size();
  const void* lf = ::memrchr(text.data(), '\n', text.size());
  std::size_t end =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1 : 0;
  // A lone '\r' after it ends a line too, unless it is the last byte ('\n' may follow).
  if (text.size() > end + 1) {
    // The last byte is kept out of the search: "a\nb\rc" gives 4, but "a\nb\r" gives 2. The size
    // test above also keeps this unsigned length from wrapping.
    const void* cr = ::memrchr(text.data() + end, '\r', text.size() - 1 - end);
    if (cr) end = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) + 1;
  }
  return end;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (is_blank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::size_t split_blank_fields(std::string_view line, std::span<std::string_view> fields) {
  std::size_t count = 0;
  std::size_t at = 0;
  const std::size_t size = line.size();
  for (;;) {
    while (at < size && is_blank(line[at])) ++at;
    if (at == size) return count;
    const std::size_t start = at;
    while (at < size && !is_blank(line[at])) ++at;
    if (count < fields.size()) fields[count] = line.substr(start, at - start);
    ++count;
    // Stops at the first field too many, so the result is at most fields.size() + 1 and not the
    // full count of a longer line.
    if (count > fields.size()) return count;
  }
}

double field_number(std::string_view field, std::string_view name, bool finite) {
  std::string_view digits = field;
  // from_chars takes no leading '+', so one is dropped here. It stays before a second sign, which
  // makes "+-5" fail as not a number.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+') {
    digits.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw LineFault{std::string(name) + " " + shown(field) + " is out of range"};
  }
  // The whole field must be used up: "12abc" parses as 12 but leaves end short of the field's end.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw LineFault{std::string(name) + " " + shown(field) + " is not a number"};
  }
  if (finite && !std::isfinite(value)) {
    throw LineFault{std::string(name) + " " + shown(field) + " is not finite"};
  }
  return value;
}

std::string shown(std::string_view field) {
  std::string text;
  for (const char c : field.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    text += (byte < 0x20 || byte == 0x7f) ? '?' : c;
  }
  if (field.size() > 40) text += "...";
  return "'" + text + "'";
}

bool is_unindexed_angle(std::string_view field, double radians) {
  if (std::fabs(radians - 4.0 * std::numbers::pi) < 1e-4) return true;
  // Fewer decimals: the field must be 4 pi rounded to them, as a file written with them has it.
  const std::size_t point = field.find('.');
  if (point == std::string_view::npos) return false;
  const std::size_t decimals = field.size() - point - 1;
  // Two to four decimals give 12.57, 12.566 and 12.5664. Comparing text with exactly as many
  // digits keeps a real angle such as 12.56 from matching.
  if (decimals < 2 || decimals > 4) return false;
  char rounded[16];
  const int length = std::snprintf(rounded, sizeof rounded, "%.*f", static_cast<int>(decimals),
                                   4.0 * std::numbers::pi);
  std::string_view digits = field;
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  return digits == std::string_view(rounded, static_cast<std::size_t>(length));
}

}  // namespace maps
