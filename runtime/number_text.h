// Numbers as the texts of pictures and of their --data files show them: fixed notation,
// independent of the locale.
#pragma once

#include <string>

namespace runtime {

// Fixed notation with the given decimals (at most 20), independent of the locale; "-0.00"
// becomes "0.00", a value that is not finite "0". Any finite value fits: a double has at most
// 309 digits before the point.
// Historical name: twinplot::fixed_number (twinplot/picture.h).
std::string fixed_number(double value, int decimals);

}  // namespace runtime
