// Named values: the whole text must read, as the dialogue would take it.
#include "runtime/named_values.h"

#include <charconv>
#include <cmath>

namespace runtime {

std::optional<double> real_of_text(std::string_view text) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars takes a leading minus but no plus. The empty test keeps *first from being read
  // when there is no character.
  if (!text.empty() && *first == '+') ++first;  // the dialogue takes "+1" too
  const auto [end, error] = std::from_chars(first, last, value);
  // Success of from_chars is not enough: it stops at the comma of "5,000", which end != last
  // catches, and it reads "inf" and "nan" without error, which isfinite catches.
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// An empty result means only that the name has no value; text that does not read throws, so the
// two cases cannot be confused.
std::optional<double> real_value(const Arguments& arguments, std::string_view name) {
  const std::optional<std::string> text = arguments.value(name);
  if (!text) return std::nullopt;
  const std::optional<double> value = real_of_text(*text);
  if (!value) {
    throw UsageError{"--" + std::string(name) + " wants a number, not '" + *text + "'"};
  }
  return value;
}

// The bounds low and high are both inclusive.
std::optional<std::vector<double>> real_list(const Arguments& arguments, std::string_view name,
                                             std::size_t low, std::size_t high) {
  const std::optional<std::string> text = arguments.value(name);
  if (!text) return std::nullopt;
  std::vector<double> values;
  bool good = true;
  // For "30,45" the pieces are substr(0, 2) and, from at = 3 with no comma left, the rest. A
  // trailing comma leaves an empty last piece, which real_of_text refuses, as it does the gap in
  // "1,,2".
  for (std::size_t at = 0; good;) {
    const std::size_t comma = text->find(',', at);
    const std::optional<double> value = real_of_text(
        std::string_view(*text).substr(at, comma == std::string::npos ? comma : comma - at));
    good = value.has_value();
    if (good) values.push_back(*value);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (!good || values.size() < low || values.size() > high) {
    const std::string count =
        low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
    throw UsageError{"--" + std::string(name) + " wants " + count +
                     " numbers separated by commas, not '" + *text + "'"};
  }
  return values;
}

// Three words read "a, b or c", two "a or b"; one stands alone.
std::string word_list(std::span<const std::string_view> words) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i != 0) list += i + 1 == words.size() ? " or " : ", ";
    list += words[i];
  }
  return list;
}

// The result is an index into words, so their order matters to the caller. The match is exact,
// including case, and the first of two equal words wins.
std::optional<std::size_t> word_value(const Arguments& arguments, std::string_view name,
                                      std::span<const std::string_view> words) {
  const std::optional<std::string> text = arguments.value(name);
  if (!text) return std::nullopt;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == *text) return i;
  }
  throw UsageError{"--" + std::string(name) + " takes " + word_list(words) + ", not '" + *text +
                   "'"};
}

}  // namespace runtime
