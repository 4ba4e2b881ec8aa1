// The checks of the reading options, with texpole's messages.
#include "maps/read_options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "maps/column_table.h"
#include "runtime/command_line.h"

namespace maps {

// Turns option text into checked values, throwing a UsageError that quotes the text when it does
// not fit. The first three functions each parse one option on its own; check_sample_frame then
// needs both axes, so it comes after they are parsed.
double min_ci_option(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text such as "0.1x"; isfinite is needed because from_chars also
  // reads "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw runtime::UsageError{"--min-ci " + text + ": the least confidence index is a number"};
  }
  return value;
}

std::vector<std::string> columns_option(const std::string& text) {
  auto columns = parse_column_choice(text);
  if (!columns) {
    throw runtime::UsageError{"--columns " + text +
                              ": three or four columns (phi1,Phi,phi2[,weight]), each a "
                              "1-based number or a name of the table's heading line"};
  }
  return std::move(*columns);
}

SignedAxis axis_option(std::string_view name, const std::string& text) {
  const std::optional<SignedAxis> axis = parse_signed_axis(text);
  if (!axis) {
    throw runtime::UsageError{"--" + std::string(name) + " " + text +
                              ": an axis of the file is x, y, z, -x, -y or -z"};
  }
  return *axis;
}

void check_sample_frame(const SampleFrame& frame) {
  // Signs are left out on purpose: x and -x are parallel, and ND x RD would be zero. RD set to z
  // also clashes with an ND left at its default z.
  if (frame.rd.axis == frame.nd.axis) {
    throw runtime::UsageError{"--rd " + axis_text(frame.rd) + " --nd " + axis_text(frame.nd) +
                              ": RD and ND must be perpendicular"};
  }
}

}  // namespace maps
