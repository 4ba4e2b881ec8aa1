// The sample frame of a map: which of the file's own axes x, y, z are RD and ND (`--rd`, `--nd`),
// and a grain's orientation carried from the file's axes into RD, TD, ND.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel/bunge.h"
#include "kernel/types.h"

namespace maps {

// One of the file's axes with a sign: axis 1, 2 or 3 (x, y, z), sign +1 or -1.
struct SignedAxis {
  int axis = 1;
  int sign = 1;
};

// RD and ND in the file's axes; TD = ND x RD. The default is the file's own frame (x, z).
struct SampleFrame {
  SignedAxis rd{1, 1};
  SignedAxis nd{3, 1};
  bool is_file_frame() const {
    return rd.axis == 1 && rd.sign == 1 && nd.axis == 3 && nd.sign == 1;
  }
};

// "x", "y", "z", "-x", "-y", "-z" (a '+' allowed before the letter), or nothing.
std::optional<SignedAxis> parse_signed_axis(std::string_view text);

// The axis as the options write it: "y", "-x".
std::string axis_text(SignedAxis axis);

// M, which takes components in the file's axes to components along RD, TD, ND: its rows are RD,
// TD = ND x RD and ND written in the file's axes. RD and ND must be different axes.
kernel::Mat3 frame_matrix(const SampleFrame& frame);

// The Bunge angles (degrees) of g M^T, g the orientation of the angles in the file's axes (sample
// to crystal): the same crystal, its sample components taken along RD, TD, ND.
kernel::BungeAngles angles_in_frame(const kernel::BungeAngles& fileAngles, const kernel::Mat3& M);

}  // namespace maps
