// A format of edit descriptors, parsed once (at construction) into a list of operations:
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
  std::size_t max_length() const { return max_length_; }
  // Number of Fw.d fields, repeat counts expanded.
  int field_count() const { return field_count_; }

  // Writes the record for these values at out, ending with a line end; returns the new end.
  // Output stops at the first field with no value left (the literals before it are written).
  char* render(char* out, std::span<const double> values) const;

 private:
  enum class Kind { fixed, blanks, literal, new_line };
  struct Op {
    Kind kind;
    int width;     // Fw.d: w; nX: n; literal: offset into text_
    int decimals;  // Fw.d: d; literal: length
  };
  std::vector<Op> ops_;
  std::string text_;
  std::size_t max_length_ = 1;
  int field_count_ = 0;
};

}  // namespace runtime
