// Reading the grains of --grains: the header on the calling thread, line by line until the format
// and its first data line are known, then the data in chunks of whole lines parsed on a
// runtime::ChunkPipeline and taken back in file order, every fault named by file and line before
// anything else happens.
#include "texpole/grain_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <variant>

#include "kernel/algebra.h"
#include "kernel/orientation.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/command_line.h"
#include "texpole/ang_map.h"
#include "texpole/column_table.h"
#include "texpole/ctf_map.h"
#include "texpole/map_phases.h"
#include "texpole/record_fields.h"

namespace texpole {

// The whole list is held in memory, so a member added to ListedGrain costs its size once for every
// grain.
static_assert(sizeof(ListedGrain) <= 40, "a listed grain is kept in at most 40 bytes");

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The signature holds no zero byte, so the view built from the literal covers all of it.
// read_header gathers at least this many bytes, if the file has them, before comparing.
constexpr std::string_view kHdf5Signature = "\x89HDF\r\n\x1a\n";
// The longest record form has 8 fields, and the arrays in read_list_record are sized by it.
constexpr std::size_t kMostFields = 8;
constexpr std::size_t kBlock = 1 << 20;  // bytes read at a time, and about a chunk's text
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr std::string_view kRecordForms =
    "; a record has 3 (phi1 Phi phi2), 4 (phi1 Phi phi2 weight) or 8 (a row of "
    "ORIENTATIONS.TXT)";

std::string line_count(std::int64_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

// The same wording is used for a long line met in the header, inside a chunk and after a chunk.
std::string too_long() {
  return "a line longer than " + std::to_string(kLongestLine) + " bytes";
}

// A record of an orientation list (not blank, not a comment). `first` says whether no record
// came before (a heading line then gets a hint).
ReadPoint read_list_record(std::string_view line, bool first) {
  // Returned as it stands for a blank or comment line. Otherwise it is filled at the end, after
  // every check has passed.
  ReadPoint point;
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  if (at == line.size() || line[at] == '#') return point;

  // The fields: blanks, or one comma with blanks about it, between two fields.
  std::array<std::string_view, kMostFields> fields;
  std::size_t count = 0;
  // At the top of each round line[at] is a character that is not blank: trailing blanks were cut
  // off first, and the loop breaks or throws at the end of the line. A comma found here therefore
  // stands first in the line or follows another comma, as in "1,,2". A column table reads that as
  // an empty field; a list refuses it.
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

  static constexpr const char* kListNames[] = {"phi1", "Phi", "phi2", "weight"};
  static constexpr const char* kRowNames[] = {"grain",  "variant", "system", "force",
                                              "weight", "phi1",    "Phi",    "phi2"};
  const char* const* names = count == 8 ? kRowNames : kListNames;
  std::array<double, kMostFields> values{};
  for (std::size_t k = 0; k < count; ++k) {
    try {
      values[k] = field_number(fields[k], names[k], false);
    } catch (LineFault& fault) {
      // The hint is given only for the first record, and only when its first field begins with a
      // letter, as a heading would. A number out of range can't be helped by a '#', so that
      // message stays as it is. The fault is caught by reference, so the bare throw below passes
      // on the lengthened text.
      if (first && k == 0 && std::isalpha(static_cast<unsigned char>(fields[k][0])) &&
          !fault.why.ends_with("out of range")) {
        fault.why += " (a heading line must start with '#')";
      }
      throw;
    }
  }

  // In a row of 8 fields the weight is at index 4 and the angles are at 5, 6 and 7. In the short
  // forms the angles are at 0, 1 and 2 and the weight at 3, or it is taken as 1 when there are
  // three fields.
  const std::size_t angle = count == 8 ? 5 : 0;
  const std::size_t weightField = count == 8 ? 4 : 3;
  const double weight = count == 3 ? 1.0 : values[weightField];
  // Finiteness is asked only of the fields that are used, so the force of an ORIENTATIONS.TXT row
  // is not tested here.
  for (std::size_t k = angle; k < angle + 3; ++k) {
    if (!std::isfinite(values[k])) {
      throw LineFault{std::string(names[k]) + " " + shown(fields[k]) + " is not a finite angle"};
    }
  }
  // This must come before the sign test: a NaN is not below 0 and would pass it.
  if (!std::isfinite(weight))
    throw LineFault{"weight " + shown(fields[weightField]) + " is not finite"};
  if (weight < 0.0) throw LineFault{"weight " + shown(fields[weightField]) + " is negative"};
  point.phi1 = values[angle];
  point.Phi = values[angle + 1];
  point.phi2 = values[angle + 2];
  point.weight = weight;
  point.fate = weight == 0.0 ? PointFate::weightZero : PointFate::grain;
  return point;
}

enum class Format { list, table, ang, ctf };

// What the parsing threads need of the header and the options; read only while they run.
struct DataRule {
  // The format says which of the three rules below is in force; a plain list needs none of them.
  // settle_rule fills this before the pipeline starts, and nothing may change it while chunks are
  // being parsed.
  Format format = Format::list;
  AngPointRule ang;
  CtfPointRule ctf;
  TableRule table;
  bool radians = false;  // the file's angles are radians
  bool turned = false;   // a frame other than the file's own
  kernel::Mat3 frame;
};

// Points by fate, and whether every angle so far lies within 0 to 2 pi.
struct Tally {
  // In a file read without fault, points is the number of grains plus the four counts below. Blank
  // and comment lines are in none of them.
  std::int64_t points = 0;
  std::int64_t notIndexed = 0, otherPhase = 0, belowCi = 0, weightZero = 0;
  bool withinTurn = true;

  // Sums and a logical "and" don't depend on how the lines were cut into chunks, so the totals are
  // the same for any number of threads.
  void add(const Tally& other) {
    points += other.points;
    notIndexed += other.notIndexed;
    otherPhase += other.otherPhase;
    belowCi += other.belowCi;
    weightZero += other.weightZero;
    withinTurn = withinTurn && other.withinTurn;
  }
};

// Whole lines of the file, parsed by any thread.
struct Chunk {
  // Chunks are used again and again: the filling step sets the text and the two flags, and
  // parse_chunk resets the results after them.
  std::string text;
  bool longLineAfter = false;  // the line after the text has no end within kLongestLine
  bool firstRecords = false;   // no record of the file comes before the text
  std::vector<ListedGrain> grains;
  Tally tally;
  std::int64_t lines = 0;
  std::int64_t faultLine = 0;  // 1-based within the chunk; 0: none
  std::string faultWhy;
};

// Both ends count as inside, and a NaN counts as outside.
bool within_turn(double a) {
  return a >= 0.0 && a <= 2.0 * std::numbers::pi;
}

// Only a list makes use of first, for the hint about a heading line.
ReadPoint read_point(std::string_view line, const DataRule& rule, bool first) {
  switch (rule.format) {
    case Format::list:
      return read_list_record(line, first);
    case Format::table:
      return read_table_row(line, rule.table);
    case Format::ang:
      return read_ang_point(line, rule.ang);
    case Format::ctf:
      return read_ctf_point(line, rule.ctf);
  }
  return {};
}

// Runs on the pipeline's threads, so it writes to its own chunk and only reads the rule. A
// LineFault is stored in the chunk instead of leaving the thread: the taking step knows how many
// lines came before and can name the line within the file, and it reports the earliest fault
// first.
void parse_chunk(Chunk& chunk, const DataRule& rule) {
  chunk.grains.clear();
  chunk.tally = Tally{};
  chunk.lines = 0;
  chunk.faultLine = 0;
  chunk.faultWhy.clear();
  // Room for a grain every 48 bytes of text (a map line has 60 to 100).
  chunk.grains.reserve(chunk.text.size() / 48 + 16);
  // The map formats have a known angle unit, so the check for forgotten radians concerns lists and
  // tables alone.
  const bool checkTurn = rule.format == Format::list || rule.format == Format::table;
  LineCursor lines(chunk.text);
  bool first = chunk.firstRecords;
  try {
    while (!lines.done()) {
      const std::string_view line = lines.next();
      ++chunk.lines;
      if (line.size() > kLongestLine) throw LineFault{too_long()};
      const ReadPoint point = read_point(line, rule, first);
      if (point.fate == PointFate::blank) continue;
      first = false;
      // Counted before the fate is looked at, so points that give no grain are in the total too.
      ++chunk.tally.points;
      switch (point.fate) {
        case PointFate::notIndexed:
          ++chunk.tally.notIndexed;
          continue;
        case PointFate::otherPhase:
          ++chunk.tally.otherPhase;
          continue;
        case PointFate::belowCi:
          ++chunk.tally.belowCi;
          continue;
        case PointFate::weightZero:
          ++chunk.tally.weightZero;
          continue;
        default:
          break;
      }
      // The angles are tested as they stand in the file, before any turn of the frame, and only
      // for points that become grains. One angle outside the range is enough to clear the flag for
      // the whole file.
      if (checkTurn && !rule.radians) {
        chunk.tally.withinTurn = chunk.tally.withinTurn && within_turn(point.phi1) &&
                                 within_turn(point.Phi) && within_turn(point.phi2);
      }
      ListedGrain grain;
      if (rule.radians) {
        grain.angles = {point.phi1 * kDegreesPerRadian, point.Phi * kDegreesPerRadian,
                        point.phi2 * kDegreesPerRadian};
        // The factor is about 57.3, so a finite angle near the largest double can overflow in the
        // product.
        if (!std::isfinite(grain.angles.phi1) || !std::isfinite(grain.angles.Phi) ||
            !std::isfinite(grain.angles.phi2)) {
          throw LineFault{"an angle too large to be turned from radians into degrees"};
        }
      } else {
        grain.angles = {point.phi1, point.Phi, point.phi2};
      }
      // Done after the conversion, so angles_in_frame is given degrees whatever the unit of the
      // file.
      if (rule.turned) grain.angles = angles_in_frame(grain.angles, rule.frame);
      grain.weight = point.weight;
      chunk.grains.push_back(grain);
    }
  } catch (const LineFault& fault) {
    // The line was counted before it was parsed, so chunk.lines is already its 1-based number.
    // Grains of earlier lines stay in the chunk, but the taking step throws before it uses them.
    chunk.faultLine = chunk.lines;
    chunk.faultWhy = fault.why;
  }
}

// The reading of one file.
class GrainReader {
 public:
  // The reader keeps references to all three arguments, so they must outlive it.
  GrainReader(ListSource& source, const std::string& name, const GrainReadOptions& options)
      : source_(source), name_(name), options_(options) {}

  // The order is fixed: the header gives the format and the start of the data, read_data settles
  // the rule and fills the list, and finish needs the complete list. An object reads one file,
  // since finish moves the list out.
  GrainReading read() {
    read_header();
    read_data();
    return finish();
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
    // One read may return less than was asked for, so reading goes on until a quarter of a block
    // is there (262144 of 1048576 bytes) or the input ends. The text is then cut back to what
    // arrived. The last bytes still give true; the call after them gives false.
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
      // Without this limit a file with no line ends would be read into memory whole. The line is
      // not counted yet, hence lines_ + 1.
      if (text_.size() - at_ > kLongestLine + 1) throw fault_at(lines_ + 1, too_long());
      // Dropping the lines already taken keeps the text small under a long header. It also moves
      // the text, so a view returned earlier is dead after the next call, and stored offsets hold
      // only until then.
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
    // The test in the loop sees lines whose end has not been found; this one catches a line that
    // is complete but too long.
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
    // Skipping the mark lets the first line be compared with the .ctf mark or tested for '#' as if
    // it were not there.
    if (std::string_view(text_).starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();

    // The format is decided in order: a .ctf by its first line, an .ang by its comment header, and
    // what is left is a list or a table according to --columns. Each way out sets dataStart_, and
    // leaves lines_ at the number of lines before the data.
    std::optional<std::string_view> line = header_line();
    if (line && is_ctf_first_line(*line)) {
      rule_.format = Format::ctf;
      CtfHeaderReader header(name_);
      for (;;) {
        line = header_line();
        // check_complete doesn't return, so the line below is reached only with a line in hand.
        if (!line) header.check_complete(lines_);
        if (header.take(*line, lines_)) break;
      }
      phases_ = header.phases();
      rule_.ctf.columns = header.columns();
      dataStart_ = at_;
      return;
    }
    AngHeaderReader ang;
    // Runs over the leading blank and comment lines and stops at the first line of data, or with
    // an empty line value when the input ends.
    for (; line; line = header_line()) {
      const std::string_view text = trimmed(*line);
      if (text.empty() || text[0] == '#') {
        ang.take(*line, lines_);
        // Kept because settle_rule may take the column names of a table from it; an empty comment
        // line replaces it too.
        if (!text.empty()) lastComment_ = std::string(trimmed(text.substr(1)));
        continue;
      }
      break;
    }
    if (ang.is_ang()) {
      rule_.format = Format::ang;
      phases_ = ang.finish(name_);
      if (!line) throw fault_at(lines_, "the header ends without any data line");
      // The first data line is read again with the data.
      --lines_;
      dataStart_ = lineStart_;
      return;
    }
    if (!line) {
      if (ang.looks_like_ang() && lines_ > 0) {
        throw fault_at(lines_,
                       "the header of an .ang ends without its # Symmetry line or any "
                       "data line: the file is cut short");
      }
      // The input held nothing but blank lines and comments. That is left for finish to report,
      // which tells an empty file from one of comments.
      dataStart_ = at_;
      return;
    }
    rule_.format = options_.columns.empty() ? Format::list : Format::table;
    if (rule_.format == Format::table && is_heading_line(*line)) {
      // The heading is used up: it stays counted in lines_ and the data begin after it. In the
      // other case the line is a row, so the count and the start go back by one line and the row
      // is parsed with the first chunk.
      heading_ = std::string(*line);
      dataStart_ = at_;
    } else {
      --lines_;
      dataStart_ = lineStart_;
    }
  }

  // The options against the format, the phase taken, and the rule of the data lines.
  void settle_rule() {
    // An option that doesn't suit the format found is refused before any data line is parsed, so
    // it can't be silently without effect.
    const bool map = rule_.format == Format::ang || rule_.format == Format::ctf;
    const std::string kind = rule_.format == Format::ang ? "an .ang map" : "a .ctf map";
    if (map && !options_.columns.empty()) {
      throw runtime::UsageError{"--columns is for a column table, and " + name_ + " is " + kind};
    }
    if (map && options_.radians) {
      throw runtime::UsageError{"--radians is for a list or a column table, and " + name_ + " is " +
                                kind + ", whose angle unit is known"};
    }
    if (!map && options_.phase) {
      throw runtime::UsageError{"--phase is for a map (.ang, .ctf), and " + name_ + " is not one"};
    }
    if (rule_.format != Format::ang && options_.minCi) {
      throw runtime::UsageError{"--min-ci is for an .ang map, and " + name_ + " is not one"};
    }
    if (map) {
      // phase_ is set for maps alone; every later use of it stands under a test for a map.
      phase_ = choose_phase(phases_, options_.phase, name_);
      if (looks_body_centred(*phase_)) {
        warnings_.push_back("warning: " + name_ + ": " + phase_text(*phase_) +
                            " has the reflectors of a body-centred lattice, but this suite twins "
                            "on the fcc {111}<112> systems");
      }
    }
    if (rule_.format == Format::ang) {
      rule_.ang.phaseTaken = phase_->number;
      rule_.ang.onePhase = phases_.size() == 1;
      for (const MapPhase& phase : phases_) rule_.ang.numbers.push_back(phase.number);
      rule_.ang.minCi = options_.minCi;
      // The Euler angles of an .ang are in radians, so parse_chunk turns them into degrees. A .ctf
      // already has degrees, and its branch leaves the flag false.
      rule_.radians = true;
    } else if (rule_.format == Format::ctf) {
      rule_.ctf.phaseTaken = phase_->number;
      rule_.ctf.phaseCount = static_cast<int>(phases_.size());
    } else {
      rule_.radians = options_.radians;
      if (rule_.format == Format::table) {
        // Without a line of names, the names of the last comment before the first row (a
        // heading written as a comment, as np.savetxt writes it) may do.
        if (!heading_ && !lastComment_.empty()) {
          try {
            // If the comment doesn't serve, its fault is dropped and the lookup runs again without
            // names, so the user reads about the missing heading and not about words in some
            // comment. Choices made wholly of valid numbers succeed here as well.
            rule_.table = table_rule(options_.columns, lastComment_);
            return finish_rule();
          } catch (const LineFault&) {
          }
        }
        try {
          rule_.table = table_rule(options_.columns, heading_);
        } catch (const LineFault& fault) {
          // With a heading, lines_ is the number of that line. Without one the first row was given
          // back, so it is the line after lines_.
          throw fault_at(heading_ ? lines_ : lines_ + 1, fault.why);
        }
      }
    }
    finish_rule();
  }

  void finish_rule() {
    // For the file's own frame parse_chunk skips the turn, and the angles are not put through a
    // needless calculation.
    rule_.turned = !options_.frame.is_file_frame();
    rule_.frame = frame_matrix(options_.frame);
  }

  void read_data() {
    // Must come before the pipeline is built into action: the parsing threads read rule_ without a
    // lock.
    settle_rule();
    // The header was read in blocks, so text_ usually holds data lines already; they begin the
    // first chunk.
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
    // The first function fills chunks from the source, the second takes them back in file order.
    // Only the filling step touches carry, and only the taking step touches the list, the tally
    // and lines_.
    pipeline.run(
        [&](Chunk& chunk) {
          if (longLine || (atEnd_ && carry.empty())) return false;
          // The swap hands over the leftover text without a copy and gives carry the chunk's old
          // buffer to use again.
          chunk.text.swap(carry);
          carry.clear();
          // At least a block of text, cut after its last whole line.
          const std::size_t had = chunk.text.size();
          while (chunk.text.size() < had + kBlock && read_more(chunk.text)) {
          }
          const std::size_t end = end_of_whole_lines(chunk.text, atEnd_);
          // The piece after the last whole line opens the next chunk, so no line is split between
          // two threads.
          carry.assign(chunk.text, end, std::string::npos);
          chunk.text.resize(end);
          // The long line is only marked here and filling stops. The fault is thrown after this
          // chunk has been taken, so a fault on an earlier line is reported first.
          chunk.longLineAfter = carry.size() > kLongestLine + 1;
          longLine = chunk.longLineAfter;
          // This can't wait for the result of parsing, since chunks are parsed side by side. It is
          // enough to mark the first chunk with text, because the data of a list begin at its
          // first record.
          chunk.firstRecords = !linesFilled;
          linesFilled = linesFilled || !chunk.text.empty();
          return true;
        },
        [&](Chunk& chunk) {
          if (chunk.faultLine != 0) throw fault_at(lines_ + chunk.faultLine, chunk.faultWhy);
          // Tested before the insertion, so the list never grows past the limit.
          if (list_.grains.size() + chunk.grains.size() > kMostListedGrains) {
            throw runtime::InputFileError{name_ + ": more than " +
                                          std::to_string(kMostListedGrains) + " grains"};
          }
          for (const ListedGrain& grain : chunk.grains) {
            largestWeight_ = std::fmax(largestWeight_, grain.weight);
          }
          if (list_.grains.empty() && !chunk.grains.empty() && source_.size_hint() > 0) {
            // Room for the whole file's grains at the first chunk's density, so that the list
            // is not copied as it grows.
            const double density = static_cast<double>(chunk.grains.size()) /
                                   static_cast<double>(std::max<std::size_t>(chunk.text.size(), 1));
            // For example, 10000 grains in 500000 bytes make 0.02 a byte; a file of 50000000 bytes
            // then asks for 1020000 places, the 2 per cent being a margin, and 64 more. The limit
            // on the number of grains caps the estimate before it is cast.
            const double expected = density * static_cast<double>(source_.size_hint()) * 1.02;
            list_.grains.reserve(static_cast<std::size_t>(
                                     std::min(expected, static_cast<double>(kMostListedGrains))) +
                                 64);
          }
          list_.grains.insert(list_.grains.end(), chunk.grains.begin(), chunk.grains.end());
          tally_.add(chunk.tally);
          // Moved on only after the fault test above, which needs the count before this chunk; the
          // test below needs the count after it.
          lines_ += chunk.lines;
          if (chunk.longLineAfter) throw fault_at(lines_ + 1, too_long());
        });
    // The estimate can be far too high when the first chunk is denser than the rest. Shrinking may
    // copy the list, so it is done only when the room exceeds the grains by more than a quarter.
    if (list_.grains.capacity() > list_.grains.size() + list_.grains.size() / 4) {
      list_.grains.shrink_to_fit();
    }
  }

  GrainReading finish() {
    const bool map = rule_.format == Format::ang || rule_.format == Format::ctf;
    // An empty list is always an error, and the cases run from the most telling to the least. In a
    // list or table a point gives a grain unless its weight is 0, so points without grains mean
    // that every weight was 0.
    if (list_.grains.empty()) {
      if (map) {
        throw runtime::InputFileError{name_ + ": no point of " + phase_text(*phase_) +
                                      " to twin: " + counts()};
      }
      if (tally_.points > 0) {
        throw runtime::InputFileError{name_ + ": every weight is 0: no grain to twin"};
      }
      if (lines_ == 0) throw runtime::InputFileError{name_ + ": the file is empty"};
      throw runtime::InputFileError{name_ + ": no orientation: " + line_count(lines_) +
                                    ", each blank or a comment"};
    }
    // A power of two brings the largest weight into the range from 1 to below 2, so that very
    // large weights can't overflow the sum. A largest weight of 12 has ilogb 3, the exponent
    // becomes -3, and 12 is scaled to 1.5.
    list_.weightExponent = -std::ilogb(largestWeight_);
    // Summed here in file order and not chunk by chunk, because rounding depends on the order; the
    // sum is thus the same for any number of threads.
    for (std::size_t i = 0; i < list_.grains.size(); ++i) {
      list_.scaledWeightSum = list_.scaledWeightSum + scaled_weight(list_, i);
    }
    GrainReading reading;
    if (rule_.format == Format::ang || rule_.format == Format::ctf) {
      reading.notes.push_back(name_ + ": " + (rule_.format == Format::ang ? ".ang" : ".ctf") +
                              ", " + phase_text(*phase_) + ": " + counts());
    } else if (rule_.format == Format::table) {
      reading.notes.push_back(name_ + ": column table, " + table_rule_text(rule_.table) +
                              (rule_.radians ? " in radians: " : " in degrees: ") + counts());
    }
    // A short list may well have small angles by chance, so at least ten grains are asked for. It
    // is only a warning: the angles are still taken as degrees.
    if (!rule_.radians && tally_.withinTurn && list_.grains.size() >= 10 && !map) {
      warnings_.push_back("warning: " + name_ + ": every angle of its " +
                          std::to_string(list_.grains.size()) +
                          " orientations lies within 0 to 2 pi: if they are radians, say so "
                          "with --radians");
    }
    reading.notes.insert(reading.notes.end(), warnings_.begin(), warnings_.end());
    // Moved last, since counts() and the warning above read the size of list_.
    reading.list = std::move(list_);
    return reading;
  }

  // "250000 points, 241337 used, 8663 not indexed".
  std::string counts() const {
    const bool map = rule_.format == Format::ang || rule_.format == Format::ctf;
    // The number used is taken from the list, so this must be called while list_ still holds its
    // grains.
    std::string text = std::to_string(tally_.points) + (map ? " points, " : " rows, ") +
                       std::to_string(list_.grains.size()) + " used";
    if (map) text += ", " + std::to_string(tally_.notIndexed) + " not indexed";
    if (map && phases_.size() > 1) {
      text += ", " + std::to_string(tally_.otherPhase) + " of other phases";
    }
    if (options_.minCi) {
      text += ", " + std::to_string(tally_.belowCi) + " of CI below " + min_ci_text();
    }
    if (!map && tally_.weightZero > 0) {
      text += ", " + std::to_string(tally_.weightZero) + " of weight 0";
    }
    return text;
  }

  std::string min_ci_text() const {
    char text[32];
    // %g writes at most six significant digits, which with sign and exponent fits easily into 32
    // characters.
    std::snprintf(text, sizeof text, "%g", *options_.minCi);
    return text;
  }

  ListSource& source_;
  const std::string& name_;
  const GrainReadOptions& options_;
  std::string text_;  // the header's text
  // The position of the next line not yet taken in text_; header_line sets it back to 0 when it
  // drops the text before it.
  std::size_t at_ = 0;
  std::size_t lineStart_ = 0;  // where the last header line starts in text_
  std::size_t dataStart_ = 0;  // where the data begin in text_
  std::int64_t lines_ = 0;     // the lines taken so far
  // Once set, the source is not asked again.
  bool atEnd_ = false;
  std::vector<MapPhase> phases_;
  std::optional<MapPhase> phase_;
  std::optional<std::string> heading_;
  std::string lastComment_;  // the last comment before the first record, without its '#'
  DataRule rule_;
  GrainList list_;
  // Its binary exponent sets the common scale of the weights in finish.
  double largestWeight_ = 0.0;  // of the grains taken so far
  Tally tally_;
  std::vector<std::string> warnings_;
};

}  // namespace

GrainReading read_grains(ListSource& source, const std::string& name,
                         const GrainReadOptions& options) {
  // The reader is a temporary, so its references to the arguments are used only during this call.
  return GrainReader(source, name, options).read();
}

GrainReading read_grains_file(const std::string& path, const GrainReadOptions& options) {
  FileSource source(path);
  return read_grains(source, path, options);
}

GrainList parse_grain_list(std::string_view text, const std::string& name) {
  TextSource source(text);
  // Default options mean degrees, the file's own frame and no column choice. The notes and
  // warnings of the reading are dropped, but faults still throw.
  return read_grains(source, name, GrainReadOptions{}).list;
}

GrainList read_grain_list(const std::string& path) {
  return read_grains_file(path, GrainReadOptions{}).list;
}

double scaled_weight(const GrainList& list, std::size_t i) {
  // ldexp changes only the binary exponent, so the ratios between weights are kept, save where a
  // tiny weight falls below the normal range.
  return std::ldexp(list.grains[i].weight, list.weightExponent);
}

double normalised_weight(const GrainList& list, std::size_t i) {
  const double grains = static_cast<double>(list.grains.size());
  // The results add up to the number of grains, so their mean is 1. Weights 1 and 3 are scaled to
  // 0.5 and 1.5 with sum 2; the factor is 2 / 2, and they stay 0.5 and 1.5. The list must not be
  // empty.
  return scaled_weight(list, i) * (grains / list.scaledWeightSum);
}

void listed_orientation(const ListedGrain& grain, kernel::Vec3& d, kernel::Vec3& n, kernel::Mat3& R,
                        kernel::Vec3& y) {
  // d is taken from the first column of the Bunge matrix and n from the third. Both are brought
  // through norm before identity_rotation is given d to fill R and y.
  const kernel::Mat3 g = kernel::bunge_matrix(grain.angles);
  // x + 0.0 turns -0 into +0 and leaves every other value as it is.
  d = kernel::Vec3{{g.at(1, 1) + 0.0, g.at(2, 1) + 0.0, g.at(3, 1) + 0.0}};
  n = kernel::Vec3{{g.at(1, 3) + 0.0, g.at(2, 3) + 0.0, g.at(3, 3) + 0.0}};
  kernel::norm(d);
  kernel::norm(n);
  kernel::identity_rotation(R, y, d);
}

kernel::Mat3 second_axis_turned(const kernel::Mat3& tensor) {
  kernel::Mat3 turned = tensor;
  // These are the off-diagonal elements with exactly one index on the second axis, so reversing
  // that axis changes their sign; the middle element has it twice and keeps its sign. The set is
  // the same for storage by rows or by columns.
  for (int k : {1, 3, 5, 7}) turned.a[k] = -tensor.a[k];
  return turned;
}

}  // namespace texpole
