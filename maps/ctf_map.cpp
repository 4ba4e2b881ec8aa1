// The .ctf header is read line by line: "Phases N" says how many phase lines follow, and the
// column line is the one that names Euler1; data lines are read by the columns it names.
#include "maps/ctf_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/command_line.h"

namespace maps {
namespace {

// The whole field must be used up, so "11" is taken while "11.0" and "11a" give nullopt.
std::optional<int> whole(std::string_view field) {
  field = trimmed(field);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// The fields of a line split at tabs (a phase name may hold blanks).
std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(trimmed(line.substr(at, tab == line.npos ? line.npos : tab - at)));
    if (tab == line.npos) break;
    at = tab + 1;
  }
  while (!fields.empty() && fields.back().empty()) fields.pop_back();  // trailing tabs
  return fields;
}

// Every field of a line split at blanks and tabs, however many there are.
std::vector<std::string_view> blank_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) return fields;
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    fields.push_back(line.substr(start, at - start));
  }
}

}  // namespace

bool is_ctf_first_line(std::string_view line) {
  return trimmed(line) == "Channel Text File";
}

// phaseLinesDue_ steers the reading: below 0 before the Phases line, then the phase lines still
// due, then 0 while the column line is awaited. "Phases 2" sets it to 2 and two phase lines bring
// it to 0. Blank lines do not count towards it.
bool CtfHeaderReader::take(std::string_view line, std::int64_t lineNumber) {
  const auto fault = [&](const std::string& why) {
    return runtime::InputFileError{name_ + ":" + std::to_string(lineNumber) + ": " + why};
  };
  if (trimmed(line).empty()) return false;
  // Tested before any key, so that a line due as a phase line is never matched against the
  // header's words.
  if (phaseLinesDue_ > 0) {
    const std::vector<std::string_view> fields = tab_fields(line);
    const std::optional<int> laue = fields.size() >= 4 ? whole(fields[3]) : std::nullopt;
    if (!laue) {
      throw fault("phase line " + std::to_string(phases_.size() + 1) +
                  ": its fourth field (the Laue group) is not a whole number; a phase line "
                  "holds lengths, angles, name, Laue group, ... separated by tabs");
    }
    MapPhase phase;
    // Phases are numbered from 1 in the order of their lines, which is how the data lines refer to
    // them; 0 is left for points not indexed.
    phase.number = static_cast<int>(phases_.size()) + 1;
    phase.name = std::string(fields[2]);
    phase.laue = ctf_laue_group(*laue);
    phase.cubicM3m = *laue == 11;
    // A space group that cannot be read becomes 0 and does not stop the reading, unlike the Laue
    // group above.
    if (fields.size() >= 5) phase.spaceGroup = whole(fields[4]).value_or(0);
    phases_.push_back(phase);
    --phaseLinesDue_;
    return false;
  }
  const std::vector<std::string_view> words = blank_fields(line);
  const std::size_t count = words.size();
  const std::string_view key = words[0];
  if ((key == "XStep" || key == "YStep") && count >= 2) {
    double step = 0.0;
    const auto [end, error] =
        std::from_chars(words[1].data(), words[1].data() + words[1].size(), step);
    // A step that is not a finite number above 0 is passed over, leaving 0 for "not given". The
    // map reader then takes the smallest spacing between the points instead.
    if (error == std::errc() && end == words[1].data() + words[1].size() && step > 0.0 &&
        std::isfinite(step)) {
      (key == "XStep" ? xStep_ : yStep_) = step;
    }
    return false;
  }
  // Only the first Phases line counts. A later one matches nothing below and is ignored, so the
  // phases already read stay as they are.
  if (key == "Phases" && phaseLinesDue_ < 0) {
    const std::optional<int> n = count >= 2 ? whole(words[1]) : std::nullopt;
    if (!n || *n < 1 || *n > 1000) {
      throw fault("Phases " + shown(count >= 2 ? words[1] : "") +
                  ": the number of phases is not a whole number from 1");
    }
    phaseLinesDue_ = *n;
    return false;
  }
  // Returns count when the name is missing, so each result has to be compared with count before it
  // is used as a column.
  const auto named = [&](std::string_view name) {
    return static_cast<std::size_t>(std::find(words.begin(), words.end(), name) - words.begin());
  };
  if (named("Euler1") < count) {
    // Phase lines still due were handled above, so at this point either no Phases line has come or
    // all its phase lines have been read.
    if (phaseLinesDue_ < 0) throw fault("the column line comes before any Phases line");
    const std::size_t phase = named("Phase"), e1 = named("Euler1"), e2 = named("Euler2"),
                      e3 = named("Euler3");
    if (phase == count || e2 == count || e3 == count) {
      throw fault("the column line names no " +
                  std::string(phase == count ? "Phase"
                              : e2 == count  ? "Euler2"
                                             : "Euler3") +
                  " column");
    }
    columns_.phase = phase;
    columns_.euler = {e1, e2, e3};
    // The highest needed column plus one: Phase at 0 and the Euler angles at 5, 6 and 7 give 8. X
    // and Y are left out because they are needed only when positions are read.
    columns_.fields = std::max({phase, e1, e2, e3}) + 1;
    if (named("X") < count) columns_.x = named("X");
    if (named("Y") < count) columns_.y = named("Y");
    return true;
  }
  // Without this test, data under a missing column line would be skipped as unknown header lines
  // to the end of the file. It also catches a phase line beyond the number announced, if that line
  // starts with a digit.
  if (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-' || key[0] == '.') {
    throw fault(phaseLinesDue_ < 0
                    ? "a line of numbers before the Phases line"
                    : "a line of numbers before the column line (Phase X Y Bands Error Euler1 "
                      "Euler2 Euler3 ...)");
  }
  return false;  // a header line not needed here
}

// Throws in every case, choosing the message by how far phaseLinesDue_ shows the header got. The
// caller relies on that, since it uses the next line without a further test.
void CtfHeaderReader::check_complete(std::int64_t lastLine) const {
  const std::string at = name_ + ":" + std::to_string(lastLine) + ": ";
  if (phaseLinesDue_ < 0)
    throw runtime::InputFileError{at + "the header ends without its Phases line"};
  if (phaseLinesDue_ > 0) {
    throw runtime::InputFileError{at + "the header ends after " + std::to_string(phases_.size()) +
                                  " of its phase lines"};
  }
  throw runtime::InputFileError{at +
                                "the header ends before the column line (Phase X Y Bands "
                                "Error Euler1 Euler2 Euler3 ...)"};
}

ReadPoint read_ctf_point(std::string_view line, const CtfPointRule& rule) {
  // The fields the rule reads, picked in one walk along the line, whatever their columns.
  enum { kPhase, kEuler1, kEuler2, kEuler3, kX, kY, kPicked };
  // The order must be that of the enum above, as picked is filled and read by the same index.
  const std::size_t wanted[kPicked] = {rule.columns.phase,    rule.columns.euler[0],
                                       rule.columns.euler[1], rule.columns.euler[2],
                                       rule.columns.x,        rule.columns.y};
  std::string_view picked[kPicked];
  std::size_t count = 0;
  for (std::size_t at = 0;;) {
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    // Each wanted column is compared at each field because the column line may name them in any
    // order. An absent X or Y holds kNoColumn, which no field count reaches, so its entry stays
    // empty.
    for (int k = 0; k < kPicked; ++k) {
      if (wanted[k] == count) picked[k] = line.substr(start, at - start);
    }
    ++count;
  }
  ReadPoint point;
  if (count == 0) return point;
  // Adding 1 to kNoColumn would wrap round to 0, so rule.positions may be set only when both X and
  // Y are named; settle sees to that.
  const std::size_t need =
      rule.positions ? std::max({rule.columns.fields, rule.columns.x + 1, rule.columns.y + 1})
                     : rule.columns.fields;
  if (count < need) {
    throw LineFault{std::to_string(count) + (count == 1 ? " field" : " fields") +
                    "; a data line of this .ctf has at least " + std::to_string(need) +
                    " (Phase X Y Bands Error Euler1 Euler2 Euler3 ...)"};
  }
  const auto field = [&](int k) { return picked[k]; };
  const double phase = field_number(field(kPhase), "Phase");
  point.phi1 = field_number(field(kEuler1), "Euler1");
  point.Phi = field_number(field(kEuler2), "Euler2");
  point.phi2 = field_number(field(kEuler3), "Euler3");
  // Has to come before the cast to int, which is undefined for a value out of int's range. The
  // comparison with floor refuses 1.5 and also NaN, which is unequal to everything.
  if (phase != std::floor(phase) || phase < 0 || phase > rule.phaseCount) {
    throw LineFault{"Phase " + shown(field(kPhase)) +
                    " is not 0 (not indexed) or a "
                    "phase of the header (1 to " +
                    std::to_string(rule.phaseCount) + ")"};
  }
  const int number = static_cast<int>(phase);
  point.phase = number;
  if (rule.positions) {
    point.x = field_number(field(kX), "X");
    point.y = field_number(field(kY), "Y");
  }
  // The angles were read whatever the phase, because a map read with positions keeps its points of
  // every fate, angles included.
  if (number == 0) {
    point.fate = PointFate::notIndexed;
  } else if (number != rule.phaseTaken) {
    point.fate = PointFate::otherPhase;
  } else {
    point.fate = PointFate::grain;
  }
  return point;
}

namespace {

// The header lines go to header_ until the column line, settle then copies what the data lines
// need into rule_, and read_point uses nothing else. rule_ must not change after settle, as
// several threads read it at once.
class CtfReading final : public FormatReading {
 public:
  explicit CtfReading(const std::string& file) : file_(file), header_(file) {}

  bool take_header_line(std::string_view line, std::int64_t number) override {
    return header_.take(line, number);
  }
  [[noreturn]] void header_cut_short(std::int64_t lastLine) const override {
    header_.check_complete(lastLine);
  }
  // A .ctf is recognised by its first line, so it has no claim to make on a file at its first
  // record.
  Claim claim(const HeaderEnd& /*end*/) override { return Claim::no; }

  FormatFacts settle(const GrainReadOptions& options, bool positions) override {
    refuse_list_options(options, file_, "a .ctf map");
    if (options.minCi) {
      throw runtime::UsageError{"--min-ci is for an .ang map, and " + file_ + " is not one"};
    }
    const std::vector<MapPhase>& phases = header_.phases();
    FormatFacts facts = map_facts(choose_phase(phases, options.phase, file_), phases, file_, ".ctf",
                                  options.assumeFcc, options.twinned);
    rule_.columns = header_.columns();
    rule_.phaseTaken = facts.phaseTaken;
    rule_.phaseCount = static_cast<int>(phases.size());
    facts.positions =
        rule_.columns.x != CtfColumns::kNoColumn && rule_.columns.y != CtfColumns::kNoColumn;
    // facts.positions says whether the file has X and Y, rule_.positions whether they are read. If
    // they are asked for but absent, the reader refuses the file by the former before any data
    // line is parsed.
    rule_.positions = positions && facts.positions;
    facts.xStep = header_.x_step();
    facts.yStep = header_.y_step();
    return facts;
  }

  ReadPoint read_point(std::string_view line, bool /*first*/) const override {
    return read_ctf_point(line, rule_);
  }

 private:
  std::string file_;
  CtfHeaderReader header_;
  CtfPointRule rule_;
};

}  // namespace

std::unique_ptr<FormatReading> open_ctf_reading(const std::string& file) {
  return std::make_unique<CtfReading>(file);
}

}  // namespace maps
