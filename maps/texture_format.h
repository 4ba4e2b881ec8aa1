// One format of texture file behind one small interface: how it is recognised from the content
// (a mark on the first line, or its '#' header at the first record), how its header is read
// (phases, grid, columns), and which points of its data lines count. The reader (grain_list)
// drives every format alike; the formats are rows of one table (texture_formats).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/grain_list.h"
#include "maps/map_phases.h"
#include "maps/point_map.h"
#include "maps/record_fields.h"

namespace maps {

// The file's header as far as the reader has read it when a format of '#' headers is chosen.
struct HeaderEnd {
  std::optional<std::string_view> firstRecord;  // the first line neither blank nor a comment;
                                                // nullopt: the file ended before one
  std::string_view lastComment;  // the last comment before it, trimmed, without its '#'
  std::int64_t line = 0;         // the first record's line number, or the lines of the file
  const GrainReadOptions* options = nullptr;
};

// Whether a format takes the file at its first record, and where its data begin.
enum class Claim { no, dataFromRecord, dataAfterRecord };

// What a format settled from its header and the options, for the counts and the notes.
struct FormatFacts {
  bool map = false;         // points of a map: "points", "not indexed", a phase taken
  bool manyPhases = false;  // the counts name the points of other phases
  bool radians = false;     // the data lines' angles are radians
  bool checkTurn = false;   // warn when every angle lies within 0 to 2 pi
  bool positions = false;   // the data lines give map positions (read_point_map)
  bool takesParts = false;  // the file has parts (GrainReadOptions::part); else every row
  bool phaseIds = false;    // a table's rows have phase ids: those of id 0 are not indexed
  // "NAME: .ang, phase 1 (Nickel, m-3m)": the summary line before ": COUNTS"; empty: none.
  std::string summary;
  std::string phaseText;  // a map's phase taken, as "no point of PHASE to twin" names it
  int phaseTaken = 1;
  std::string phaseName;
  GridKind grid = GridKind::square;
  double xStep = 0.0, yStep = 0.0;  // as the header gives them; 0: not given
  std::vector<std::string> warnings;
};

// The reading of one file in one format. The reader calls, in order: take_header_line (a
// format marked by its first line) or take_comment and claim (a format of '#' headers), then
// settle, then read_point from any thread.
class FormatReading {
 public:
  virtual ~FormatReading() = default;
  // A marked format's header lines after the first; true at its last line (the data follow).
  // InputFileError "NAME:LINE: why" for a line that cannot be read.
  virtual bool take_header_line(std::string_view line, std::int64_t number);
  // The file ended in a marked format's header: InputFileError at its last line.
  [[noreturn]] virtual void header_cut_short(std::int64_t lastLine) const;
  // Every blank or '#' line before the first record.
  virtual void take_comment(std::string_view /*line*/, std::int64_t /*number*/) {}
  // Whether the file is of this format; may throw for a header that is this format's but
  // cannot be read.
  virtual Claim claim(const HeaderEnd& end) = 0;
  // The options against the file (UsageError for one that does not fit), the phase taken, and
  // the rule of the data lines; positions: the data lines' map positions are wanted.
  virtual FormatFacts settle(const GrainReadOptions& options, bool positions) = 0;
  // One data line; `first`: no record came before it. LineFault for a line not of the format.
  virtual ReadPoint read_point(std::string_view line, bool first) const = 0;
};

// One row of the table of formats.
struct TextureFormat {
  std::string_view name;
  // The mark of the format on the file's first line; nullptr: recognised by claim.
  bool (*marks_first_line)(std::string_view line) = nullptr;
  std::unique_ptr<FormatReading> (*open)(const std::string& file) = nullptr;
};

// Every format, in the order they are tried: the marked ones by the first line, then the others
// by claim at the first record (the last one, the orientation list, takes any file).
std::span<const TextureFormat> texture_formats();

// Options that do not fit the file (runtime::UsageError): for a map, --columns, --xy and
// --radians (kind: "an .ang map"); for a list or table, --phase, --min-ci and --assume-fcc; for
// a list,
// --xy.
void refuse_list_options(const GrainReadOptions& options, const std::string& file,
                         const std::string& kind);
void refuse_map_options(const GrainReadOptions& options, const std::string& file);
void refuse_table_options(const GrainReadOptions& options, const std::string& file);

// The facts of a map of the phase taken (kind ".ang", ".ctf"): its summary line and its phase.
// A phase whose header does not show a face-centred lattice (lattice_evidence) is refused
// (runtime::UsageError naming what the header shows and --assume-fcc), or with assumeFcc taken
// with a note; a texture not twinned (drawn as it is) is taken whatever its lattice.
FormatFacts map_facts(const MapPhase& taken, const std::vector<MapPhase>& phases,
                      const std::string& file, std::string_view kind, bool assumeFcc, bool twinned);

}  // namespace maps
