// Column tables: numbers where the chosen columns are, anything in the others.
#include "texpole/column_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace texpole {
namespace {

// The bound serves twice: table_rule refuses a larger column number, and read_table_row sizes its
// array by it. Heading names past the 256th are not searched, so a column found by name stays
// within that array too.
constexpr std::size_t kMostColumns = 256;
// The order is that of the --columns items and of TableRule::column, so one index k serves all
// three. The weight stands last because it may be left out.
constexpr const char* kRoles[] = {"phi1", "Phi", "phi2", "weight"};

bool same_in_any_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// An empty item refuses the whole choice, so "2,,4", "2,3,4," and an empty text all give nullopt.
// Whether an item is a number or a name is settled later, in table_rule.
std::optional<std::vector<std::string>> parse_column_choice(std::string_view text) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const std::string_view item =
        trimmed(text.substr(at, comma == text.npos ? text.npos : comma - at));
    if (item.empty()) return std::nullopt;
    items.emplace_back(item);
    if (comma == text.npos) break;
    at = comma + 1;
  }
  if (items.size() != 3 && items.size() != 4) return std::nullopt;
  return items;
}

bool is_heading_line(std::string_view line) {
  std::string_view first[1];
  if (split_table_fields(line, first) == 0) return false;
  double value = 0.0;
  std::string_view field = first[0];
  // from_chars takes no leading plus sign, so "+12.5" would otherwise pass for a name.
  if (field.size() > 1 && field[0] == '+') field.remove_prefix(1);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // A number too large for a double is still a number: from_chars reports it as out of range with
  // the whole field consumed, so the line counts as a row. "12abc" leaves characters over and
  // counts as a name.
  return error == std::errc::invalid_argument || end != field.data() + field.size();
}

std::size_t split_table_fields(std::string_view line, std::span<std::string_view> fields) {
  std::size_t count = 0;
  std::size_t at = 0;
  const std::size_t size = line.size();
  while (at < size && is_blank(line[at])) ++at;
  if (at == size) return 0;
  for (;;) {
    const std::size_t start = at;
    while (at < size && !is_blank(line[at]) && line[at] != ',') ++at;
    if (count < fields.size()) fields[count] = line.substr(start, at - start);
    ++count;
    // One field too many ends the split, so the result is at most fields.size() + 1: enough to
    // tell that there are more, not how many. The extra field is not stored. An empty field
    // between two commas is counted: "1,,3" has three.
    if (count > fields.size()) return count;
    while (at < size && is_blank(line[at])) ++at;
    if (at < size && line[at] == ',') {
      ++at;
      while (at < size && is_blank(line[at])) ++at;
    }
    if (at == size) return count;
  }
}

TableRule table_rule(const std::vector<std::string>& choice,
                     const std::optional<std::string>& heading) {
  std::vector<std::string_view> names(kMostColumns);
  std::size_t named = 0;
  // The split may return 257 for a longer heading, while names holds 256.
  if (heading) named = std::min(split_table_fields(*heading, names), kMostColumns);
  TableRule rule;
  rule.weighted = choice.size() == 4;
  for (std::size_t k = 0; k < choice.size(); ++k) {
    const std::string& item = choice[k];
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    // Digits must make up the whole item, so "2theta" is looked up as a name. "-1" is too, since
    // an unsigned parse takes no minus sign.
    if (error == std::errc() && end == item.data() + item.size()) {
      if (number < 1 || number > kMostColumns) {
        throw LineFault{std::string("--columns: ") + kRoles[k] + " column " + item +
                        " is not a column number from 1 to " + std::to_string(kMostColumns)};
      }
      rule.column[k] = number - 1;
      continue;
    }
    if (!heading) {
      throw LineFault{std::string("--columns names the ") + kRoles[k] + " column '" + item +
                      "', but the table has no line of column names before its first row"};
    }
    // The exact spelling goes first so that a heading with both "PHI" and "Phi" can give either;
    // the looser search then takes the leftmost match.
    auto found = std::find(names.begin(), names.begin() + named, item);
    if (found == names.begin() + named) {
      found = std::find_if(names.begin(), names.begin() + named,
                           [&](std::string_view name) { return same_in_any_case(name, item); });
    }
    if (found == names.begin() + named) {
      std::string listed;
      for (std::size_t i = 0; i < named; ++i) listed += (i == 0 ? "" : " ") + std::string(names[i]);
      throw LineFault{std::string("--columns: no column is named '") + item + "' (the " +
                      kRoles[k] + " column); the names are: " + listed};
    }
    rule.column[k] = static_cast<std::size_t>(found - names.begin());
  }
  // A row must reach the rightmost chosen column: the choice 2,3,4 is stored as 1, 2, 3 and needs
  // 4 fields.
  rule.fields = 1 + *std::max_element(rule.column.begin(),
                                      rule.column.begin() + static_cast<long>(choice.size()));
  return rule;
}

std::string table_rule_text(const TableRule& rule) {
  std::string text;
  for (std::size_t k = 0; k < (rule.weighted ? 4u : 3u); ++k) {
    if (k > 0) text += ", ";
    text += std::string(kRoles[k]) + " " + std::to_string(rule.column[k] + 1);
  }
  return text;
}

ReadPoint read_table_row(std::string_view line, const TableRule& rule) {
  std::string_view fields[kMostColumns];
  ReadPoint point;
  // The split is given room for just the needed fields, so whatever stands to the right of the
  // last chosen column is never parsed.
  const std::size_t count =
      split_table_fields(line, std::span(fields, std::min(rule.fields, kMostColumns)));
  if (count == 0 || fields[0][0] == '#') return point;
  if (count < rule.fields) {
    throw LineFault{std::to_string(count) + (count == 1 ? " field" : " fields") +
                    "; a row of this table has at least " + std::to_string(rule.fields) +
                    " (--columns " + table_rule_text(rule) + ")"};
  }
  point.phi1 = field_number(fields[rule.column[0]], "phi1");
  point.Phi = field_number(fields[rule.column[1]], "Phi");
  point.phi2 = field_number(fields[rule.column[2]], "phi2");
  if (rule.weighted) {
    point.weight = field_number(fields[rule.column[3]], "weight");
    if (point.weight < 0.0)
      throw LineFault{"weight " + shown(fields[rule.column[3]]) + " is negative"};
  }
  // A row of weight zero is no fault: it gets its own fate, so that it is counted but gives no
  // grain.
  point.fate = point.weight == 0.0 ? PointFate::weightZero : PointFate::grain;
  return point;
}

}  // namespace texpole
