// Reading a texture file: the header on the calling thread, line by line until a format of the
// table (texture_format.h) takes the file and its first data line is known, then the data in
// chunks of whole lines parsed by that format on a runtime::ChunkPipeline and taken back in file
// order, every fault named by file and line before anything else happens.
#include "maps/grain_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

#include "kernel/angles.h"
#include "maps/point_map.h"
#include "maps/record_fields.h"
#include "maps/texture_format.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/command_line.h"

namespace maps {

static_assert(sizeof(ListedGrain) == 32, "a listed grain is kept in 32 bytes");

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHdf5Signature = "\x89HDF\r\n\x1a\n";
constexpr std::size_t kBlock = 1 << 20;  // bytes read at a time, and about a chunk's text

std::string line_count(std::int64_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

std::string too_long() {
  return runtime::line_too_long();
}

// What the parsing threads need of the header and the options; read only while they run.
struct DataRule {
  const FormatReading* format = nullptr;
  bool radians = false;    // the file's angles are radians
  bool checkTurn = false;  // note whether every angle lies within 0 to 2 pi
  bool turned = false;     // a frame other than the file's own
  kernel::Mat3 frame;
  bool positions = false;  // every point kept with its position (read_point_map)
};

// Points by fate, and whether every angle so far lies within 0 to 2 pi.
struct Tally {
  std::int64_t points = 0;
  std::int64_t notIndexed = 0, otherPhase = 0, belowCi = 0, weightZero = 0, otherPart = 0;
  std::int64_t counted = 0;  // the points kept as grain points (read_point_map)
  bool withinTurn = true;

  void add(const Tally& other) {
    points += other.points;
    otherPart += other.otherPart;
    counted += other.counted;
    notIndexed += other.notIndexed;
    otherPhase += other.otherPhase;
    belowCi += other.belowCi;
    weightZero += other.weightZero;
    withinTurn = withinTurn && other.withinTurn;
  }
};

// Whole lines of the file, parsed by any thread.
struct Chunk {
  std::string text;
  bool longLineAfter = false;  // the line after the text has no end within kLongestLine
  bool firstRecords = false;   // no record of the file comes before the text
  std::vector<ListedGrain> grains;
  std::vector<MapPoint> points;     // with DataRule::positions
  std::vector<double> joinLeading;  // weights joining the grain of an earlier chunk, in order
  Tally tally;
  std::int64_t lines = 0;
  std::int64_t faultLine = 0;  // 1-based within the chunk; 0: none
  std::string faultWhy;
};

bool within_turn(double a) {
  return a >= 0.0 && a <= 2.0 * std::numbers::pi;
}

// The angles of a point in degrees in the frame asked for; false where one turned from radians
// is not finite.
bool angles_taken(const ReadPoint& point, const DataRule& rule, kernel::BungeAngles& angles) {
  bool finite = true;
  if (rule.radians) {
    angles = {point.phi1 * kernel::kDegreesPerRadian, point.Phi * kernel::kDegreesPerRadian,
              point.phi2 * kernel::kDegreesPerRadian};
    finite = std::isfinite(angles.phi1) && std::isfinite(angles.Phi) && std::isfinite(angles.phi2);
  } else {
    angles = {point.phi1, point.Phi, point.phi2};
  }
  if (rule.turned) angles = angles_in_frame(angles, rule.frame);
  return finite;
}

void parse_chunk(Chunk& chunk, const DataRule& rule) {
  chunk.grains.clear();
  chunk.points.clear();
  chunk.joinLeading.clear();
  chunk.tally = Tally{};
  chunk.lines = 0;
  chunk.faultLine = 0;
  chunk.faultWhy.clear();
  // Room for a grain every 48 bytes of text (a map line has 60 to 100).
  if (rule.positions) {
    chunk.points.reserve(chunk.text.size() / 48 + 16);
  } else {
    chunk.grains.reserve(chunk.text.size() / 48 + 16);
  }
  LineCursor lines(chunk.text);
  bool first = chunk.firstRecords;
  try {
    while (!lines.done()) {
      const std::string_view line = lines.next();
      ++chunk.lines;
      if (line.size() > kLongestLine) throw LineFault{too_long()};
      const ReadPoint point = rule.format->read_point(line, first);
      if (point.fate == PointFate::blank) continue;
      const bool firstRecord = first;
      first = false;
      ++chunk.tally.points;
      switch (point.fate) {
        case PointFate::notIndexed:
          ++chunk.tally.notIndexed;
          break;
        case PointFate::otherPhase:
          ++chunk.tally.otherPhase;
          break;
        case PointFate::belowCi:
          ++chunk.tally.belowCi;
          break;
        case PointFate::weightZero:
          ++chunk.tally.weightZero;
          break;
        case PointFate::otherPart:
          ++chunk.tally.otherPart;
          break;
        case PointFate::joinsGrain:
          // Added in file order: the grain's weight is the sum of its rows' weights as one
          // loop over them gives it.
          if (!chunk.grains.empty()) {
            chunk.grains.back().weight = chunk.grains.back().weight + point.weight;
          } else if (firstRecord) {
            throw LineFault{"a twin's row before the row of its grain (variant 0)"};
          } else {
            chunk.joinLeading.push_back(point.weight);
          }
          continue;
        default:
          break;
      }
      const bool counts = point.fate == PointFate::grain;
      if (!counts && !rule.positions) continue;
      if (counts && rule.checkTurn && !rule.radians) {
        chunk.tally.withinTurn = chunk.tally.withinTurn && within_turn(point.phi1) &&
                                 within_turn(point.Phi) && within_turn(point.phi2);
      }
      kernel::BungeAngles angles;
      if (!angles_taken(point, rule, angles) && counts) {
        throw LineFault{"an angle too large to be turned from radians into degrees"};
      }
      if (rule.positions) {
        chunk.points.push_back(MapPoint{point.x, point.y, point.phase, counts, angles});
        if (counts) ++chunk.tally.counted;
        continue;
      }
      chunk.grains.push_back(ListedGrain{angles, point.weight});
    }
  } catch (const LineFault& fault) {
    chunk.faultLine = chunk.lines;
    chunk.faultWhy = fault.why;
  }
}

// The reading of one file: its grains, or with positions every point of its map.
class TextureReader {
 public:
  TextureReader(ListSource& source, const std::string& name, const GrainReadOptions& options,
                bool positions)
      : source_(source), name_(name), options_(options), positions_(positions) {}

  GrainReading read_grains() {
    read_header();
    read_data();
    GrainReading reading;
    reading.notes = finish();
    reading.list = std::move(list_);
    reading.map = facts_.map;
    return reading;
  }

  PointMap read_points() {
    read_header();
    read_data();
    PointMap map;
    map.notes = finish();
    map.file = name_;
    map.grid = facts_.grid;
    map.phaseTaken = facts_.phaseTaken;
    map.phaseName = facts_.phaseName;
    map.points = std::move(points_);
    map.xStep = facts_.xStep;
    map.yStep = facts_.yStep;
    if (!(map.xStep > 0.0) || !(map.yStep > 0.0)) {
      std::vector<double> xs, ys;
      xs.reserve(map.points.size());
      ys.reserve(map.points.size());
      for (const MapPoint& point : map.points) {
        xs.push_back(point.x);
        ys.push_back(point.y);
      }
      if (!(map.xStep > 0.0)) map.xStep = smallest_spacing(std::move(xs));
      if (!(map.yStep > 0.0)) map.yStep = smallest_spacing(std::move(ys));
    }
    return map;
  }

 private:
  runtime::InputFileError fault_at(std::int64_t line, const std::string& why) const {
    return runtime::InputFileError{name_ + ":" + std::to_string(line) + ": " + why};
  }

  // Reads a block onto the end of text; false at the end of the input.
  bool read_more(std::string& text) {
    if (atEnd_) return false;
    const std::size_t old = text.size();
    text.resize(old + kBlock);
    std::size_t got = 0;
    while (got < kBlock) {
      const std::size_t n = source_.read(text.data() + old + got, kBlock - got);
      if (n == 0) {
        atEnd_ = true;
        break;
      }
      got += n;
      if (got >= kBlock / 4) break;  // a pipe hands out less at a time
    }
    text.resize(old + got);
    return got > 0;
  }

  // The next whole line of the header's text, or nullopt at the end of the input.
  std::optional<std::string_view> header_line() {
    while (!has_whole_line(text_, at_, atEnd_)) {
      if (text_.size() - at_ > kLongestLine + 1) throw fault_at(lines_ + 1, too_long());
      if (at_ > 0) {
        text_.erase(0, at_);
        at_ = 0;
      }
      if (!read_more(text_) && at_ >= text_.size()) return std::nullopt;
    }
    LineCursor cursor(std::string_view(text_).substr(at_));
    const std::string_view line = cursor.next();
    lineStart_ = at_;
    at_ += cursor.position();
    ++lines_;
    if (line.size() > kLongestLine) throw fault_at(lines_, too_long());
    return line;
  }

  void read_header() {
    // The byte-order mark and the HDF5 signature are found in the first bytes.
    while (text_.size() < kHdf5Signature.size() && read_more(text_)) {
    }
    if (std::string_view(text_).starts_with(kHdf5Signature)) {
      throw runtime::InputFileError{
          name_ +
          ": an HDF5 file (.h5, .h5oina, ...), which texpole does not read: export the "
          "map from the acquisition software as an .ang or a .ctf file"};
    }
    if (std::string_view(text_).starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();

    std::optional<std::string_view> line = header_line();
    const std::span<const TextureFormat> formats = texture_formats();
    for (const TextureFormat& format : formats) {
      if (!format.marks_first_line || !line || !format.marks_first_line(*line)) continue;
      reading_ = format.open(name_);
      for (;;) {
        line = header_line();
        if (!line) reading_->header_cut_short(lines_);
        if (reading_->take_header_line(*line, lines_)) break;
      }
      dataStart_ = at_;
      return;
    }

    // The formats of '#' headers see every blank and comment line before the first record.
    std::vector<std::unique_ptr<FormatReading>> candidates;
    for (const TextureFormat& format : formats) {
      if (!format.marks_first_line) candidates.push_back(format.open(name_));
    }
    std::string lastComment;  // the last comment before the first record, without its '#'
    for (; line; line = header_line()) {
      const std::string_view text = trimmed(*line);
      if (text.empty() || text[0] == '#') {
        for (const auto& candidate : candidates) candidate->take_comment(*line, lines_);
        if (!text.empty()) lastComment = std::string(trimmed(text.substr(1)));
        continue;
      }
      break;
    }
    const HeaderEnd end{line, lastComment, lines_, &options_};
    for (auto& candidate : candidates) {
      const Claim claim = candidate->claim(end);
      if (claim == Claim::no) continue;
      reading_ = std::move(candidate);
      if (line && claim == Claim::dataFromRecord) {
        // The first record is read again with the data.
        --lines_;
        dataStart_ = lineStart_;
      } else {
        dataStart_ = at_;
      }
      return;
    }
    throw runtime::InputFileError{name_ + ": no format of texture file takes it"};
  }

  // The options against the format, the phase taken, and the rule of the data lines.
  void settle_rule() {
    facts_ = reading_->settle(options_, positions_);
    if (!options_.part.is_every_row() && !facts_.takesParts) {
      throw runtime::UsageError{name_ + " is not a file of texpole --orientations, so it has no " +
                                "part '" + texture_part_text(options_.part) + "'"};
    }
    if (positions_ && !facts_.positions) {
      throw runtime::UsageError{name_ +
                                " holds no map positions: a map is an .ang, a .ctf with X and Y "
                                "columns, or a column table with --xy X,Y"};
    }
    rule_.format = reading_.get();
    rule_.radians = facts_.radians;
    rule_.checkTurn = facts_.checkTurn;
    rule_.positions = positions_;
    rule_.turned = !options_.frame.is_file_frame();
    rule_.frame = frame_matrix(options_.frame);
  }

  void read_data() {
    settle_rule();
    std::string carry = text_.substr(dataStart_);
    text_.clear();
    text_.shrink_to_fit();
    bool longLine = false;
    bool linesFilled = false;
    // Two chunks in flight a thread; past 16 threads the reading gains nothing, and the text in
    // flight stays within about 32 MiB.
    const int threads = std::clamp(options_.threads, 1, 16);
    runtime::ChunkPipeline<Chunk> pipeline(
        threads, std::vector<Chunk>(static_cast<std::size_t>(2 * threads)),
        [this](Chunk& chunk) { parse_chunk(chunk, rule_); });
    pipeline.run(
        [&](Chunk& chunk) {
          if (longLine || (atEnd_ && carry.empty())) return false;
          chunk.text.swap(carry);
          carry.clear();
          // At least a block of text, cut after its last whole line.
          const std::size_t had = chunk.text.size();
          while (chunk.text.size() < had + kBlock && read_more(chunk.text)) {
          }
          const std::size_t end = end_of_whole_lines(chunk.text, atEnd_);
          carry.assign(chunk.text, end, std::string::npos);
          chunk.text.resize(end);
          chunk.longLineAfter = carry.size() > kLongestLine + 1;
          longLine = chunk.longLineAfter;
          chunk.firstRecords = !linesFilled;
          linesFilled = linesFilled || !chunk.text.empty();
          return true;
        },
        [&](Chunk& chunk) {
          if (chunk.faultLine != 0) throw fault_at(lines_ + chunk.faultLine, chunk.faultWhy);
          if (positions_) {
            points_.insert(points_.end(), chunk.points.begin(), chunk.points.end());
          } else {
            take_grains(chunk);
          }
          tally_.add(chunk.tally);
          lines_ += chunk.lines;
          if (chunk.longLineAfter) throw fault_at(lines_ + 1, too_long());
        });
    if (list_.grains.capacity() > list_.grains.size() + list_.grains.size() / 4) {
      list_.grains.shrink_to_fit();
    }
  }

  void take_grains(const Chunk& chunk) {
    for (const double weight : chunk.joinLeading) {
      // A chunk whose first record joins a grain has records before it, the first of them a
      // grain's row.
      list_.grains.back().weight = list_.grains.back().weight + weight;
    }
    if (list_.grains.size() + chunk.grains.size() > kMostListedGrains) {
      throw runtime::InputFileError{name_ + ": more than " + std::to_string(kMostListedGrains) +
                                    " grains"};
    }
    // The list grows with the grains read (doubling), never ahead of them from a size the file
    // claims: a sparse or growing file is believed only as far as its bytes go.
    list_.grains.insert(list_.grains.end(), chunk.grains.begin(), chunk.grains.end());
  }

  // The grains taken: their number, and the list's scale.
  std::size_t settle_grains() {
    if (positions_) return static_cast<std::size_t>(tally_.counted);
    if (options_.part.part == PartKind::before) {
      // A grain whose rows weigh nothing together is left out, as a row of weight 0 is.
      const std::size_t before = list_.grains.size();
      std::erase_if(list_.grains, [](const ListedGrain& grain) { return grain.weight == 0.0; });
      tally_.weightZero += static_cast<std::int64_t>(before - list_.grains.size());
      for (const ListedGrain& grain : list_.grains) {
        if (!std::isfinite(grain.weight)) {
          throw runtime::InputFileError{name_ +
                                        ": the weights of a grain's rows sum beyond the "
                                        "largest number"};
        }
      }
    }
    double largestWeight = 0.0;
    for (const ListedGrain& grain : list_.grains) {
      largestWeight = std::fmax(largestWeight, grain.weight);
    }
    if (!list_.grains.empty()) list_.weightExponent = -std::ilogb(largestWeight);
    for (std::size_t i = 0; i < list_.grains.size(); ++i) {
      list_.scaledWeightSum = list_.scaledWeightSum + scaled_weight(list_, i);
    }
    return list_.grains.size();
  }

  std::vector<std::string> finish() {
    used_ = settle_grains();
    if (used_ == 0) {
      if (facts_.map) {
        throw runtime::InputFileError{name_ + ": no point of " + facts_.phaseText +
                                      " to twin: " + counts()};
      }
      if (!options_.part.is_every_row() && tally_.points > 0) {
        throw runtime::InputFileError{name_ + ": no orientation of " +
                                      texture_part_text(options_.part) +
                                      " with a weight above 0: " + counts()};
      }
      if (tally_.points > 0) {
        throw runtime::InputFileError{name_ + ": every weight is 0: no grain to twin"};
      }
      if (lines_ == 0) throw runtime::InputFileError{name_ + ": the file is empty"};
      throw runtime::InputFileError{name_ + ": no orientation: " + line_count(lines_) +
                                    ", each blank or a comment"};
    }
    std::vector<std::string> notes;
    if (!facts_.summary.empty()) notes.push_back(facts_.summary + ": " + counts());
    notes.insert(notes.end(), facts_.warnings.begin(), facts_.warnings.end());
    if (!rule_.radians && rule_.checkTurn && tally_.withinTurn && used_ >= 10) {
      notes.push_back("warning: " + name_ + ": every angle of its " + std::to_string(used_) +
                      " orientations lies within 0 to 2 pi: if they are radians, say so "
                      "with --radians");
    }
    return notes;
  }

  // "250000 points, 241337 used, 8663 not indexed".
  std::string counts() const {
    const bool map = facts_.map;
    std::string text = std::to_string(tally_.points) + (map ? " points, " : " rows, ") +
                       std::to_string(used_) + " used";
    if (map || facts_.phaseIds) text += ", " + std::to_string(tally_.notIndexed) + " not indexed";
    if ((map || facts_.phaseIds) && facts_.manyPhases) {
      text += ", " + std::to_string(tally_.otherPhase) + " of other phases";
    }
    if (options_.minCi) {
      text += ", " + std::to_string(tally_.belowCi) + " of CI below " + min_ci_text();
    }
    if (!map && tally_.weightZero > 0) {
      text += ", " + std::to_string(tally_.weightZero) + " of weight 0";
    }
    if (tally_.otherPart > 0) {
      text += ", " + std::to_string(tally_.otherPart) + " of other parts";
    }
    return text;
  }

  std::string min_ci_text() const {
    char text[32];
    std::snprintf(text, sizeof text, "%g", *options_.minCi);
    return text;
  }

  ListSource& source_;
  const std::string& name_;
  const GrainReadOptions& options_;
  const bool positions_;
  std::string text_;  // the header's text
  std::size_t at_ = 0;
  std::size_t lineStart_ = 0;  // where the last header line starts in text_
  std::size_t dataStart_ = 0;  // where the data begin in text_
  std::int64_t lines_ = 0;     // the lines taken so far
  bool atEnd_ = false;
  std::unique_ptr<FormatReading> reading_;  // the format that took the file
  FormatFacts facts_;
  DataRule rule_;
  GrainList list_;
  std::vector<MapPoint> points_;  // with positions_
  std::size_t used_ = 0;
  Tally tally_;
};

}  // namespace

GrainReading read_grains(ListSource& source, const std::string& name,
                         const GrainReadOptions& options) {
  return TextureReader(source, name, options, false).read_grains();
}

PointMap read_point_map(ListSource& source, const std::string& name,
                        const GrainReadOptions& options) {
  return TextureReader(source, name, options, true).read_points();
}

PointMap read_point_map(const std::string& path, const GrainReadOptions& options) {
  FileSource source(path);
  return read_point_map(source, path, options);
}

double smallest_spacing(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double smallest = 0.0;
  for (std::size_t i = 1; i < values.size(); ++i) {
    const double spacing = values[i] - values[i - 1];
    if (spacing > 0.0 && (smallest == 0.0 || spacing < smallest)) smallest = spacing;
  }
  return smallest;
}

GrainReading read_grains_file(const std::string& path, const GrainReadOptions& options) {
  FileSource source(path);
  return read_grains(source, path, options);
}

GrainList parse_grain_list(std::string_view text, const std::string& name) {
  TextSource source(text);
  return read_grains(source, name, GrainReadOptions{}).list;
}

GrainList read_grain_list(const std::string& path) {
  return read_grains_file(path, GrainReadOptions{}).list;
}

double scaled_weight(const GrainList& list, std::size_t i) {
  return std::ldexp(list.grains[i].weight, list.weightExponent);
}

double normalised_weight(const GrainList& list, std::size_t i) {
  const double grains = static_cast<double>(list.grains.size());
  return scaled_weight(list, i) * (grains / list.scaledWeightSum);
}

}  // namespace maps
