// Fw.d rendering of a double: the correctly rounded decimal of the exact binary value,
// right-aligned in w characters. The zero before the point is kept unless the field is one
// character too narrow for it; a negative value that rounds to zero loses its sign; a value
// that does not fit is w asterisks; there is never a plus sign. Non-finite values are
// right-aligned "NaN", "Infinity"/"Inf", "-Infinity"/"-Inf", or w asterisks.
#pragma once

#include <string>

namespace runtime {

// Writes exactly w characters at out and returns out + w. Requires 1 <= w <= 64, 0 <= d < w.
char* put_fixed(char* out, double value, int w, int d);

// put_fixed(out, value, 8, 4), the field of every pole-figure and Euler-angle record, with its
// common case (a finite value below 100 in magnitude) taken first.
char* put_fixed_8_4(char* out, double value);

// The same field, always from std::to_chars: the reference that put_fixed's shortcut for
// common fields must match bit for bit.
char* put_fixed_exact(char* out, double value, int w, int d);

// Convenience for tests and cold paths.
std::string fixed(double value, int w, int d);

}  // namespace runtime
