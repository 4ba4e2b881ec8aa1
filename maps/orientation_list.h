// The orientation list: lines each blank, a comment (its first non-blank character is '#'), or
// a record of fields split by blanks, tabs or one comma, each a decimal number:
//   phi1 Phi phi2            weight 1
//   phi1 Phi phi2 weight
//   grain variant system force weight phi1 Phi phi2   (a row of ORIENTATIONS.TXT)
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "maps/record_fields.h"
#include "maps/texture_format.h"

namespace maps {

// A record as read: the point, its number of fields, and for a row of ORIENTATIONS.TXT (8
// fields) its variant as written.
struct ListRecord {
  ReadPoint point;
  std::size_t fields = 0;
  double variant = 0.0;
};

// A line of the list (a blank or comment line gives PointFate::blank). `first` says whether no
// record came before (a heading line then gets a hint). LineFault for a line that is not a
// record, an angle that is not finite, a weight that is negative or not finite.
ListRecord read_list_record(std::string_view line, bool first);

// The orientation list as a format of the table: the last, it takes any file.
std::unique_ptr<FormatReading> open_list_reading(const std::string& file);

}  // namespace maps
