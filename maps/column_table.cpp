// Column tables: numbers where the chosen columns are, anything in the others.
#include "maps/column_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "runtime/command_line.h"

namespace maps {
namespace {

// Bounds every column a rule may hold and sizes the array in read_table_row. table_rule refuses an
// index of 256 or more, which keeps the indexing of that array within it.
constexpr std::size_t kMostColumns = 256;
// The index is the role used throughout table_rule: 0 to 3 match TableRule::column, 4 and 5 are
// the --xy items, 6 is the phase column. A change of order here must be made there too.
constexpr const char* kRoles[] = {"phi1", "Phi", "phi2", "weight", "x", "y", "phase"};

// Texts of different length compare unequal, since std::equal is given both ends. The casts are
// needed because std::tolower is undefined for a negative char.
bool same_in_any_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The non-empty words of text split at commas; nullopt where one is empty.
std::optional<std::vector<std::string>> comma_items(std::string_view text) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const std::string_view item =
        trimmed(text.substr(at, comma == text.npos ? text.npos : comma - at));
    // Refuses "a,,b", "a," and an empty text alike, so the callers need to check only the number
    // of items.
    if (item.empty()) return std::nullopt;
    items.emplace_back(item);
    if (comma == text.npos) break;
    at = comma + 1;
  }
  return items;
}

}  // namespace

std::optional<std::vector<std::string>> parse_column_choice(std::string_view text) {
  auto items = comma_items(text);
  if (!items || (items->size() != 3 && items->size() != 4)) return std::nullopt;
  return items;
}

std::optional<std::vector<std::string>> parse_xy_choice(std::string_view text) {
  auto items = comma_items(text);
  if (!items || items->size() != 2) return std::nullopt;
  return items;
}

bool is_heading_line(std::string_view line) {
  // Room for one field is enough: the splitter stores the first field, then returns 2 as soon as
  // it meets a second.
  std::string_view first[1];
  if (split_table_fields(line, first) == 0) return false;
  double value = 0.0;
  std::string_view field = first[0];
  // std::from_chars takes no leading plus, so "+1.5" is tested as "1.5". A lone "+" keeps its sign
  // and counts as a name.
  if (field.size() > 1 && field[0] == '+') field.remove_prefix(1);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // A number must use up the whole field, so "12abc" makes a heading. One out of range, such as
  // "1e999", is read to its end and still counts as a number.
  return error == std::errc::invalid_argument || end != field.data() + field.size();
}

// The fields are views into line and last no longer than its text. A comma with nothing before it
// gives an empty field: "1,,2" has three fields, "1 , 2" two, and "1," one.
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
    // Stops at the first field that does not fit, so a result of fields.size() + 1 means "more
    // than asked for" and not the true number.
    if (count > fields.size()) return count;
    while (at < size && is_blank(line[at])) ++at;
    if (at < size && line[at] == ',') {
      ++at;
      while (at < size && is_blank(line[at])) ++at;
    }
    if (at == size) return count;
  }
}

// Turns each chosen item, a number or a name, into a 0-based column, then works out how many
// fields a row must have. The choice must hold 3 or 4 items, as parse_column_choice gives them;
// the largest column is taken over that many entries.
TableRule table_rule(const std::vector<std::string>& choice,
                     const std::optional<std::string>& heading, const std::vector<std::string>& xy,
                     const std::string& phase) {
  // Every name of the heading, so that a name past the columns read is told as such.
  std::vector<std::string_view> names(kMostColumns);
  std::size_t named = 0;
  if (heading) {
    // A count above the room says only that there are more names, so the split starts again with
    // twice the room. For 300 names the first pass returns 257 and the second, with room for 512,
    // returns 300.
    while ((named = split_table_fields(*heading, names)) > names.size()) {
      names.resize(names.size() * 2);
    }
  }
  TableRule rule;
  rule.weighted = choice.size() == 4;
  // The items in the order of kRoles: the angles, the weight where chosen, then x and y.
  std::vector<std::pair<std::size_t, std::string>> items;
  for (std::size_t k = 0; k < choice.size(); ++k) items.emplace_back(k, choice[k]);
  // Roles 4 and 5 stay fixed whether or not a weight was chosen, so an unweighted choice leaves
  // role 3 unused.
  for (std::size_t k = 0; k < xy.size() && k < 2; ++k) items.emplace_back(4 + k, xy[k]);
  if (!phase.empty()) items.emplace_back(6, phase);
  std::array<std::size_t, 7> column{};
  for (const auto& entry : items) {
    const std::size_t k = entry.first;
    const std::string& item = entry.second;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    // An item made of digits alone is a column number even where a heading has a column of that
    // name. Anything else, "2a" for instance, goes on to be looked up as a name.
    if (error == std::errc() && end == item.data() + item.size()) {
      if (number < 1 || number > kMostColumns) {
        throw LineFault{std::string(k == 6 ? "--phase-column: " : "--columns: ") + kRoles[k] +
                        " column " + item + " is not a column number from 1 to " +
                        std::to_string(kMostColumns)};
      }
      column[k] = number - 1;
      continue;
    }
    if (!heading) {
      throw LineFault{std::string(k == 6 ? "--phase-column names the " : "--columns names the ") +
                      kRoles[k] + " column '" + item +
                      "', but the table has no line of column names before its first row"};
    }
    // An exact match is tried over all names before case is ignored. With the heading "phi PHI",
    // the item "PHI" is column 2, while "Phi" matches neither exactly and gets column 1. Of equal
    // names the first is taken.
    auto found = std::find(names.begin(), names.begin() + named, item);
    if (found == names.begin() + named) {
      found = std::find_if(names.begin(), names.begin() + named,
                           [&](std::string_view name) { return same_in_any_case(name, item); });
    }
    if (found == names.begin() + named) {
      std::string listed;
      for (std::size_t i = 0; i < std::min(named, kMostColumns); ++i) {
        listed += (i == 0 ? "" : " ") + std::string(names[i]);
      }
      if (named > kMostColumns) listed += " ...";
      throw LineFault{std::string(k == 6 ? "--phase-column" : "--columns") +
                      ": no column is named '" + item + "' (the " + kRoles[k] +
                      " column); the names are: " + listed};
    }
    column[k] = static_cast<std::size_t>(found - names.begin());
    // Only a name can get here with a column too far right, as numbers were held to the limit
    // above.
    if (column[k] >= kMostColumns) {
      throw LineFault{std::string("--columns: the ") + kRoles[k] + " column '" + item +
                      "' is column " + std::to_string(column[k] + 1) + ", past the " +
                      std::to_string(kMostColumns) + " columns a table's rows are read in"};
    }
  }
  std::copy_n(column.begin(), 4, rule.column.begin());
  // The highest 0-based column plus one: columns 2, 3 and 4 are stored as 1, 2 and 3, so a row
  // needs 4 fields. The x, y and phase columns below can only raise this.
  rule.fields = 1 + *std::max_element(rule.column.begin(),
                                      rule.column.begin() + static_cast<long>(choice.size()));
  if (xy.size() == 2) {
    rule.xy = std::array<std::size_t, 2>{column[4], column[5]};
    rule.fields = std::max({rule.fields, column[4] + 1, column[5] + 1});
  }
  if (!phase.empty()) {
    rule.phase = column[6];
    rule.fields = std::max(rule.fields, column[6] + 1);
  }
  return rule;
}

// Adds 1 to each stored column to give back the numbering the user types. The summary line and the
// fault for a short row both use it.
std::string table_rule_text(const TableRule& rule) {
  std::string text;
  for (std::size_t k = 0; k < (rule.weighted ? 4u : 3u); ++k) {
    if (k > 0) text += ", ";
    text += std::string(kRoles[k]) + " " + std::to_string(rule.column[k] + 1);
  }
  if (rule.xy) {
    text += ", x " + std::to_string((*rule.xy)[0] + 1) + ", y " + std::to_string((*rule.xy)[1] + 1);
  }
  if (rule.phase) text += ", phase " + std::to_string(*rule.phase + 1);
  return text;
}

ReadPoint read_table_row(std::string_view line, const TableRule& rule) {
  std::string_view fields[kMostColumns];
  ReadPoint point;
  // Splitting stops just past the last field the rule needs, so whatever follows in a long row is
  // not examined. The count may then be one above rule.fields, which is why only a smaller count
  // is a fault.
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
  if (rule.xy) {
    point.x = field_number(fields[(*rule.xy)[0]], "x");
    point.y = field_number(fields[(*rule.xy)[1]], "y");
  }
  // A weight of -0.0 passes the test for negative weights and is counted as zero here.
  point.fate = point.weight == 0.0 ? PointFate::weightZero : PointFate::grain;
  // The phase has the last word on the fate: a row of weight 0 and id 0 is counted as not indexed,
  // not as of weight 0. Without phaseKept every id but 0 leaves the fate as it was.
  if (rule.phase) {
    const std::string_view field = fields[*rule.phase];
    int id = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), id);
    if (error != std::errc() || end != field.data() + field.size()) {
      throw LineFault{"phase " + shown(field) + " is not a whole number"};
    }
    point.phase = id;
    if (id == 0) {
      point.fate = PointFate::notIndexed;
    } else if (rule.phaseKept && id != *rule.phaseKept) {
      point.fate = PointFate::otherPhase;
    }
  }
  return point;
}

namespace {

// claim keeps what the header showed, settle turns it into rule_, and read_point then only reads
// rule_. That order matters because the parsing threads share this object while they call
// read_point.
class TableReading final : public FormatReading {
 public:
  explicit TableReading(const std::string& file) : file_(file) {}

  Claim claim(const HeaderEnd& end) override {
    // The format takes a file only when --columns was given and there is a first record to look
    // at.
    if (end.options->columns.empty() || !end.firstRecord) return Claim::no;
    lastComment_ = std::string(end.lastComment);
    firstLine_ = end.line;
    if (is_heading_line(*end.firstRecord)) {
      heading_ = std::string(*end.firstRecord);
      // A line of names must not be parsed as a row, so the data start after it. Otherwise the
      // caller steps back and reads the first record again as data.
      return Claim::dataAfterRecord;
    }
    return Claim::dataFromRecord;
  }

  FormatFacts settle(const GrainReadOptions& options, bool /*positions*/) override {
    refuse_map_options(options, file_);
    rule_ = rule_of(options);
    FormatFacts facts;
    facts.radians = options.radians;
    // Lets the reader warn when every angle lies within 0 to 2 pi and --radians was not given.
    facts.checkTurn = true;
    facts.positions = rule_.xy.has_value();
    if (rule_.phase) {
      facts.phaseIds = true;
      if (options.phase) {
        int kept = 0;
        const std::string& text = *options.phase;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kept);
        if (error != std::errc() || end != text.data() + text.size()) {
          throw runtime::UsageError{"--phase " + text + ": a column table's phase is its id, " +
                                    "a whole number of its phase column"};
        }
        rule_.phaseKept = kept;
        // Makes the count of rows of other phases appear in the notes. Without --phase no row is
        // given that fate.
        facts.manyPhases = true;
      }
    }
    facts.summary = file_ + ": column table, " + table_rule_text(rule_) +
                    (options.radians ? " in radians" : " in degrees");
    return facts;
  }

  ReadPoint read_point(std::string_view line, bool /*first*/) const override {
    return read_table_row(line, rule_);
  }

 private:
  TableRule rule_of(const GrainReadOptions& options) const {
    // Without a line of names, the names of the last comment before the first row (a heading
    // written as a comment, as np.savetxt writes it) may do.
    if (!heading_ && !lastComment_.empty()) {
      try {
        // A comment that does not hold the names is no fault: the exception is dropped and the
        // choice is tried again without a heading. The message then speaks of the missing line of
        // names, not of the comment.
        return table_rule(options.columns, lastComment_, options.xy, options.phaseColumn);
      } catch (const LineFault&) {
      }
    }
    try {
      return table_rule(options.columns, heading_, options.xy, options.phaseColumn);
    } catch (const LineFault& fault) {
      // A LineFault carries only the reason, so the file and the line of the first record are
      // added here.
      throw runtime::InputFileError{file_ + ":" + std::to_string(firstLine_) + ": " + fault.why};
    }
  }

  std::string file_;
  std::optional<std::string> heading_;
  std::string lastComment_;
  std::int64_t firstLine_ = 0;
  TableRule rule_;
};

}  // namespace

std::unique_ptr<FormatReading> open_table_reading(const std::string& file) {
  return std::make_unique<TableReading>(file);
}

}  // namespace maps
