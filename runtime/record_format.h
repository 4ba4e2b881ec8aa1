// A format of edit descriptors, parsed once (at construction) into the layout of its record:
// Fw.d (with an optional repeat count, as in 3F12.4), nX, quoted literals and slashes.
// Formats are built as constants and applied to records without any parsing.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Format {
 public:
  // descriptors is a parenthesised list such as "(F8.4,2X,F8.4)" or "(/,2X,'How many?')".
  explicit Format(std::string_view descriptors);

  // Upper bound of the characters one record of this format produces (line ends included).
  std::size_t max_length() const { return layout_.size() + 1; }
  // Number of Fw.d fields, repeat counts expanded.
  int field_count() const { return static_cast<int>(fields_.size()); }

  // Writes the record for these values at out, ending with a line end; returns the new end.
  // Output stops at the first field with no value left (the literals before it are written).
  char* render(char* out, std::span<const double> values) const;

 private:
  struct Field {
    std::size_t offset;  // where the field begins in the record
    int width;
    int decimals;
    bool eightFour;  // F8.4: put_fixed_8_4
  };
  // The record's characters without its final line end: literals, blanks for nX and for the
  // fields, a line end for each slash.
  std::string layout_;
  std::vector<Field> fields_;
};

}  // namespace runtime
