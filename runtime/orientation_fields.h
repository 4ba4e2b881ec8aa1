// The fields of an ORIENTATIONS.TXT row, as texpole and texevolve write them: right-aligned
// integers, and numbers with six decimals (put_fixed) that are written in full where they do
// not fit their field, so that a row always splits on blanks into its columns.
#pragma once

#include <cstdint>

namespace runtime {

// The decimal of value right-aligned in at least w characters; returns the end.
char* put_orientation_integer(char* out, std::int64_t value, int w);

// One blank, then the value with six decimals right-aligned in w characters (9 or 10), or in
// full when it does not fit (where put_fixed writes asterisks): at most 320 characters after
// the blank. Returns the end.
char* put_orientation_number(char* out, double value, int w);

// An angle of a full turn in a field of 10 after its blank: one that rounds to 360 is written as
// 0, so that the text keeps the range [0, 360).
char* put_orientation_turn_angle(char* out, double degrees);

}  // namespace runtime
