// The straightforward form of the fixed fields that the programs write in a faster form: the
// correctly rounded decimal of std::to_chars with the field rules applied to it. The faster form
// must give the same characters; this one shares no code with it. The other routines' plain
// forms are the library's own (mjtmall, twin, mpog2, tpog2, caleulerangle, sort).
#pragma once

#include <string>

namespace straightforward {

// Fw.d of value.
std::string fixed(double value, int w, int d);

}  // namespace straightforward
