// The .ang header is read by keys (the word after '#', a ':' after it allowed), tolerant of the
// keys it does not use and of a grid step it cannot read; the data lines by their first eight
// columns.
#include "maps/ang_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/command_line.h"

namespace maps {
namespace {

// The whole field must be consumed: "43" gives 43, while "43a", "4.3", an empty field or a number
// too large for int gives nothing.
std::optional<int> whole(std::string_view field) {
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// A step of the grid, or 0 where the header gives none that reads.
double step_value(std::string_view field) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Written as !(value > 0.0) so that NaN is refused along with zero and negative steps. Text
  // after the number is ignored: "0.5 um" gives 0.5.
  if (error != std::errc() || !(value > 0.0) || !std::isfinite(value)) return 0.0;
  (void)end;
  return value;
}

}  // namespace

void AngHeaderReader::fault(std::int64_t lineNumber, std::string why) {
  if (faultLine_ == 0) {
    faultLine_ = lineNumber;
    faultWhy_ = std::move(why);
  }
}

// Lines must come in file order, since a field belongs to the latest # Phase before it. Faults are
// recorded rather than thrown, because a # Symmetry line that makes the file an .ang may still
// follow.
void AngHeaderReader::take(std::string_view line, std::int64_t lineNumber) {
  line = trimmed(line);
  if (line.empty() || line[0] != '#') return;
  line = trimmed(line.substr(1));
  // The key ends at a blank or a colon, so "# XSTEP: 0.5" and "# XSTEP 0.5" both give key XSTEP
  // and value 0.5.
  std::size_t keyEnd = 0;
  while (keyEnd < line.size() && !is_blank(line[keyEnd]) && line[keyEnd] != ':') ++keyEnd;
  const std::string_view key = line.substr(0, keyEnd);
  std::string_view value = line.substr(keyEnd);
  if (!value.empty() && value[0] == ':') value.remove_prefix(1);
  value = trimmed(value);
  // Bound before the Phase branch appends to phases_, which can move the elements; that branch
  // must therefore not use this reference.
  MapPhase& phase = phases_.empty() ? headerPhase_ : phases_.back();
  static constexpr std::string_view kAngKeys[] = {
      "Phase",       "MaterialName", "Formula", "Symmetry",  "LatticeConstants", "NumberFamilies",
      "hklFamilies", "TEM_PIXperUM", "x-star",  "y-star",    "z-star",           "WorkingDistance",
      "GRID",        "XSTEP",        "YSTEP",   "NCOLS_ODD", "NCOLS_EVEN",       "NROWS"};
  if (std::find(std::begin(kAngKeys), std::end(kAngKeys), key) != std::end(kAngKeys)) {
    sawAngKey_ = true;
  }
  if (key == "Phase" || key == "MaterialName" || key == "hklFamilies" || key == "GRID") {
    sawAngMark_ = true;
  }

  if (key == "Phase") {
    const std::optional<int> number = whole(value);
    if (!number) {
      fault(lineNumber, "# Phase " + shown(value) + ": the phase number is not a whole number");
      return;
    }
    if (std::any_of(phases_.begin(), phases_.end(),
                    [&](const MapPhase& p) { return p.number == *number; })) {
      fault(lineNumber, "# Phase " + std::to_string(*number) + " comes twice");
    }
    MapPhase next;
    next.number = *number;
    // The three vectors grow together, so index i means the same phase in each of them.
    phases_.push_back(next);
    phaseLines_.push_back(lineNumber);
    phaseSymmetry_.push_back(false);
  } else if (key == "GRID") {
    // Any value that does not start with HexGrid is taken as square.
    grid_ = value.starts_with("HexGrid") ? GridKind::hexagonal : GridKind::square;
  } else if (key == "XSTEP") {
    xStep_ = step_value(value);
  } else if (key == "YSTEP") {
    yStep_ = step_value(value);
  } else if (key == "MaterialName") {
    phase.name = std::string(value);
  } else if (key == "Symmetry") {
    // Set before the code is parsed, so a file with an unreadable symmetry code still counts as an
    // .ang and its fault gets reported.
    sawSymmetry_ = true;
    std::string_view fields[2];
    const std::optional<int> code =
        split_blank_fields(value, fields) >= 1 ? whole(fields[0]) : std::nullopt;
    if (!code) {
      fault(lineNumber, "# Symmetry " + shown(value) + ": the symmetry code is not a whole number");
      return;
    }
    phase.laue = ang_laue_group(*code);
    phase.cubicM3m = *code == 43;
    if (phases_.empty()) {
      headerHasSymmetry_ = true;
    } else {
      phaseSymmetry_.back() = true;
    }
  } else if (key == "hklFamilies") {
    std::string_view fields[3];
    std::array<int, 3> hkl{};
    bool good = split_blank_fields(value, fields) >= 3;
    for (int k = 0; good && k < 3; ++k) {
      const std::optional<int> index = whole(fields[k]);
      good = index.has_value();
      if (good) hkl[static_cast<std::size_t>(k)] = *index;
    }
    if (!good) {
      fault(lineNumber, "# hklFamilies " + shown(value) + ": h, k, l are not whole numbers");
      return;
    }
    phase.families.push_back(hkl);
  }
}

// Call once is_ang() holds. A fault recorded while reading is thrown ahead of a phase that lacks
// its symmetry.
std::vector<MapPhase> AngHeaderReader::finish(const std::string& name) const {
  const auto error = [&](std::int64_t line, const std::string& why) {
    return runtime::InputFileError{name + ":" + std::to_string(line) + ": " + why};
  };
  if (faultLine_ != 0) throw error(faultLine_, faultWhy_);
  if (phases_.empty()) {
    // A file of one phase may give it in the header itself, without `# Phase 1`.
    MapPhase only = headerPhase_;
    // The lone phase gets number 1, so the header gives data lines an id to match.
    only.number = 1;
    return {only};
  }
  // A # Symmetry line standing before the first # Phase went to headerPhase_ and does not serve
  // any phase listed here.
  for (std::size_t i = 0; i < phases_.size(); ++i) {
    if (!phaseSymmetry_[i]) {
      throw error(phaseLines_[i], "# Phase " + std::to_string(phases_[i].number) +
                                      " has no # Symmetry line before the next phase or the data");
    }
  }
  return phases_;
}

// Checks the columns, then whether the point was indexed, then the phase and the CI; the first
// test that settles the fate wins.
ReadPoint read_ang_point(std::string_view line, const AngPointRule& rule) {
  std::string_view fields[8];
  const std::size_t count = split_blank_fields(line, fields);
  ReadPoint point;
  // Must come before the comment test, which reads the first character of the first field.
  if (count == 0) return point;  // blank
  if (fields[0][0] == '#') return point;
  if (count < 8) {
    throw LineFault{std::to_string(count) + (count == 1 ? " field" : " fields") +
                    "; an .ang data line has at least 8 (phi1 Phi phi2 x y IQ CI phase)"};
  }
  point.phi1 = field_number(fields[0], "phi1");
  point.Phi = field_number(fields[1], "Phi");
  point.phi2 = field_number(fields[2], "phi2");
  point.x = field_number(fields[3], "x");
  point.y = field_number(fields[4], "y");
  field_number(fields[5], "IQ", false);
  const double ci = field_number(fields[6], "CI", false);
  const double id = field_number(fields[7], "phase");
  // The id is read as a floating-point number, so "2.0" is phase 2. The bound keeps the cast
  // within int; an id such as 1.5 becomes -1.
  const bool whole = id == std::floor(id) && std::fabs(id) < 1e9;
  const int number = whole ? static_cast<int>(id) : -1;
  point.phase = number;
  // Tested before the phase id, so a point that was not indexed may carry an id the header does
  // not list without stopping the read.
  if (is_unindexed_angle(fields[0], point.phi1) && is_unindexed_angle(fields[1], point.Phi) &&
      is_unindexed_angle(fields[2], point.phi2)) {
    point.fate = PointFate::notIndexed;
    return point;
  }
  // Testing whole first keeps the -1 of an unreadable id from matching a phase the header numbers
  // -1.
  const bool known =
      whole && ((rule.onePhase && number == 0) ||
                std::find(rule.numbers.begin(), rule.numbers.end(), number) != rule.numbers.end());
  if (!known) {
    throw LineFault{"phase " + shown(fields[7]) + " is not a phase of the header"};
  }
  // In a file of one phase, id 0 is that phase: with phaseTaken 1, both 0 and 1 go on to the CI
  // test.
  if (number != rule.phaseTaken && !(rule.onePhase && number == 0)) {
    // A point of another phase gets this fate whatever its CI.
    point.fate = PointFate::otherPhase;
  } else if (rule.minCi && !(ci >= *rule.minCi)) {
    // The negated comparison also puts a NaN CI below the limit. Without minCi, the CI does not
    // affect the fate.
    point.fate = PointFate::belowCi;
  } else {
    point.fate = PointFate::grain;
  }
  return point;
}

namespace {

// Carries one file through its reading: header lines go to take_comment, claim decides whether it
// is an .ang and stores the phases, settle builds the point rule from them, and read_point applies
// that rule.
class AngReading final : public FormatReading {
 public:
  explicit AngReading(const std::string& file) : file_(file) {}

  void take_comment(std::string_view line, std::int64_t number) override {
    header_.take(line, number);
  }

  // A # Symmetry line claims the file. Without one, a header with .ang marks before data, or with
  // any .ang key and no data, is an error; other files are declined.
  Claim claim(const HeaderEnd& end) override {
    if (header_.is_ang()) {
      // Runs before the check for data, so a fault in the header is reported ahead of missing data
      // lines.
      phases_ = header_.finish(file_);
      if (!end.firstRecord) {
        throw runtime::InputFileError{file_ + ":" + std::to_string(end.line) +
                                      ": the header ends without any data line"};
      }
      return Claim::dataFromRecord;
    }
    if (end.firstRecord && header_.has_ang_marks()) {
      throw runtime::InputFileError{file_ + ":" + std::to_string(end.line) +
                                    ": the header has the marks of an .ang (# Phase, "
                                    "# MaterialName, # hklFamilies, # GRID) but no # Symmetry "
                                    "line: an .ang without its symmetry cannot be read"};
    }
    if (!end.firstRecord && header_.looks_like_ang() && end.line > 0) {
      throw runtime::InputFileError{file_ + ":" + std::to_string(end.line) +
                                    ": the header of an .ang ends without its # Symmetry line or "
                                    "any data line: the file is cut short"};
    }
    return Claim::no;
  }

  // Needs the phases stored by claim, and must run before read_point, which relies on the rule
  // filled in here.
  FormatFacts settle(const GrainReadOptions& options, bool /*positions*/) override {
    refuse_list_options(options, file_, "an .ang map");
    FormatFacts facts = map_facts(choose_phase(phases_, options.phase, file_), phases_, file_,
                                  ".ang", options.assumeFcc, options.twinned);
    // The rule takes the phase that choose_phase settled on, so read_point and the returned facts
    // agree on it.
    rule_.phaseTaken = facts.phaseTaken;
    rule_.onePhase = phases_.size() == 1;
    for (const MapPhase& phase : phases_) rule_.numbers.push_back(phase.number);
    rule_.minCi = options.minCi;
    facts.radians = true;
    facts.positions = true;
    facts.grid = header_.grid();
    facts.xStep = header_.x_step();
    facts.yStep = header_.y_step();
    return facts;
  }

  ReadPoint read_point(std::string_view line, bool /*first*/) const override {
    return read_ang_point(line, rule_);
  }

 private:
  std::string file_;
  AngHeaderReader header_;
  std::vector<MapPhase> phases_;
  AngPointRule rule_;
};

}  // namespace

std::unique_ptr<FormatReading> open_ang_reading(const std::string& file) {
  return std::make_unique<AngReading>(file);
}

}  // namespace maps
