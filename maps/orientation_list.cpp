// The orientation list's records: the fields split once, each read whole as a number, the
// weight and the angles checked.
#include "maps/orientation_list.h"

#include <array>
#include <cctype>
#include <cmath>

#include "runtime/command_line.h"
#include "runtime/result_files.h"

namespace maps {
namespace {

// Turns one line of text into a ListRecord and offers that as a format. read_list_record trims the
// line, cuts it into at most eight fields, reads them as doubles, and only then picks out weight
// and angles by the field count; a malformed line leaves as a LineFault. ListReading wraps it:
// claim takes whatever file it is offered, settle refuses options meant for maps and tables, and
// read_point keeps just the record's point.
constexpr std::size_t kMostFields = 8;
constexpr std::string_view kRecordForms =
    "; a record has 3 (phi1 Phi phi2), 4 (phi1 Phi phi2 weight) or 8 (a row of "
    "ORIENTATIONS.TXT)";

}  // namespace

ListRecord read_list_record(std::string_view line, bool first) {
  ListRecord record;
  ReadPoint& point = record.point;
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  // The untouched point still has its default fate, PointFate::blank, which tells this return from
  // that of a record.
  if (at == line.size() || line[at] == '#') return record;

  // The fields: blanks, or one comma with blanks about it, between two fields.
  std::array<std::string_view, kMostFields> fields;
  std::size_t count = 0;
  // Each pass starts on a non-blank character: trailing blanks are gone and the exits below leave
  // before at reaches the end, so line[at] stays in range. "1 , 2" gives two fields, while "1,,2"
  // comes back here on the second comma and is refused.
  for (;;) {
    if (line[at] == ',') throw LineFault{"a comma where a number should be"};
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at]) && line[at] != ',') ++at;
    // Tested before the store, so a ninth field is never written past the array.
    if (count == kMostFields) throw LineFault{"more than 8 fields" + std::string(kRecordForms)};
    fields[count++] = line.substr(start, at - start);
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) break;
    if (line[at] == ',') {
      ++at;
      while (at < line.size() && is_blank(line[at])) ++at;
      if (at == line.size()) throw LineFault{"the line ends with a comma"};
    }
  }
  if (count != 3 && count != 4 && count != 8) {
    throw LineFault{std::to_string(count) + (count == 1 ? " field" : " fields") +
                    std::string(kRecordForms)};
  }

  static constexpr std::string_view kListNames[] = {"phi1", "Phi", "phi2", "weight"};
  const std::string_view* names =
      count == 8 ? runtime::kOrientationColumns.data() : std::data(kListNames);
  std::array<double, kMostFields> values{};
  for (std::size_t k = 0; k < count; ++k) {
    try {
      // Non-finite values pass here, so that "nan" as an angle or a weight gets the more exact
      // message below.
      values[k] = field_number(fields[k], names[k], false);
    } catch (LineFault& fault) {
      if (first && k == 0 && std::isalpha(static_cast<unsigned char>(fields[k][0])) &&
          !fault.why.ends_with("out of range")) {
        fault.why += " (a heading line must start with '#')";
      }
      throw;
    }
  }

  // Counted from 0, a row of eight has its weight in field 4 and its angles in 5 to 7; the short
  // forms have angles in 0 to 2 and any weight in 3.
  const std::size_t angle = count == 8 ? 5 : 0;
  const std::size_t weightField = count == 8 ? 4 : 3;
  const double weight = count == 3 ? 1.0 : values[weightField];
  for (std::size_t k = angle; k < angle + 3; ++k) {
    if (!std::isfinite(values[k])) {
      throw LineFault{std::string(names[k]) + " " + shown(fields[k]) + " is not a finite angle"};
    }
  }
  if (!std::isfinite(weight))
    throw LineFault{"weight " + shown(fields[weightField]) + " is not finite"};
  if (weight < 0.0) throw LineFault{"weight " + shown(fields[weightField]) + " is negative"};
  point.phi1 = values[angle];
  point.Phi = values[angle + 1];
  point.phi2 = values[angle + 2];
  point.weight = weight;
  point.fate = weight == 0.0 ? PointFate::weightZero : PointFate::grain;
  record.fields = count;
  // Holds a variant only when fields is 8; in a shorter record this is Phi, so test fields first,
  // as OrientationRowsReading does.
  record.variant = values[1];
  return record;
}

namespace {

class ListReading final : public FormatReading {
 public:
  explicit ListReading(const std::string& file) : file_(file) {}

  Claim claim(const HeaderEnd& /*end*/) override { return Claim::dataFromRecord; }

  FormatFacts settle(const GrainReadOptions& options, bool /*positions*/) override {
    refuse_map_options(options, file_);
    refuse_table_options(options, file_);
    FormatFacts facts;
    facts.radians = options.radians;
    facts.checkTurn = true;
    return facts;
  }

  ReadPoint read_point(std::string_view line, bool first) const override {
    return read_list_record(line, first).point;
  }

 private:
  std::string file_;
};

}  // namespace

std::unique_ptr<FormatReading> open_list_reading(const std::string& file) {
  return std::make_unique<ListReading>(file);
}

}  // namespace maps
