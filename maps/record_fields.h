// The pieces every reader of a texture file shares: the longest line, lines cut from a text
// at any of its line ends, fields split at blanks, numbers read whole, and the fault of a line.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "runtime/line_fault.h"

namespace maps {

// The longest line of a list or map, its line end not counted.
inline constexpr std::size_t kLongestLine = 1048576;

using runtime::LineFault;

inline bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The lines of a text, cut at any line end: "\n", "\r\n" or a lone "\r"; a last line without
// one is a line too. The position of the next "\n" is kept, so a text of lone "\r"s costs no more
// than one of "\n"s.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  bool done() const { return at_ >= text_.size(); }
  std::size_t position() const { return at_; }
  std::string_view next();

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t lf_ = 0;  // the next '\n' at or after at_, or the text's size
  bool lfKnown_ = false;
};

// Whether text holds a whole line from `at`: a line end that cannot be the first half of
// "\r\n" (a '\r' as the last byte may be), or the text's end at the end of the input.
bool has_whole_line(std::string_view text, std::size_t at, bool atEnd);

// The end of the last whole line of text (the position after its line end), or 0.
std::size_t end_of_whole_lines(std::string_view text, bool atEnd);

// The text with blanks, tabs and carriage returns taken off both ends.
std::string_view trimmed(std::string_view text);

// Up to fields.size() fields of a line split at blanks and tabs; returns how many there are,
// counting on past the room (so a count above fields.size() says there were more).
std::size_t split_blank_fields(std::string_view line, std::span<std::string_view> fields);

// The field as a double (std::from_chars, an optional '+'); LineFault "NAME 'F' is not a
// number" or "... is out of range", or "... is not finite" where the value must be finite.
double field_number(std::string_view field, std::string_view name, bool finite = true);

// A field as messages show it: quoted, at most 40 bytes, control bytes as '?'.
std::string shown(std::string_view field);

// 4 pi, the angles of a map point that was not indexed (to the digits the files give).
bool is_unindexed_angle(double radians);

}  // namespace maps

namespace maps {

// What a data line of a list or map gives: a grain, or a point left out and why; or a row of
// ORIENTATIONS.TXT outside the part taken, or a twin's row whose weight joins its grain's (the
// texture before twinning).
enum class PointFate {
  grain,
  blank,
  notIndexed,
  otherPhase,
  belowCi,
  weightZero,
  otherPart,
  joinsGrain
};

struct ReadPoint {
  PointFate fate = PointFate::blank;
  double phi1 = 0.0, Phi = 0.0, phi2 = 0.0;  // as the file gives them (its unit)
  double weight = 1.0;
  // Where the format has them and they are asked for: the map position, and the phase id as
  // written.
  double x = 0.0, y = 0.0;
  int phase = 1;
};

}  // namespace maps
