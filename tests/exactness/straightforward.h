// The straightforward form of the fixed fields that the programs write in a faster form: the
// correctly rounded decimal of std::to_chars with the field rules applied to it. The faster form
// must give the same characters; this one shares no code with it. The other routines' plain
// forms are the library's own (ranked_twin_matrices, ranked_shape_deformations, grain_pole_point,
// variant_pole_points, grain_and_variant_euler_angles, sort_ranking).
#pragma once

#include <string>

namespace straightforward {

// Fw.d of value.
std::string fixed(double value, int w, int d);

}  // namespace straightforward
