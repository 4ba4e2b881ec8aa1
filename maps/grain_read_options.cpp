#include "maps/grain_read_options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "maps/column_table.h"
#include "maps/sample_frame.h"

namespace maps {
namespace {

SignedAxis axis_option(const runtime::Arguments& arguments, std::string_view name,
                       SignedAxis fallback) {
  const std::optional<std::string> text = arguments.value(name);
  if (!text) return fallback;
  const std::optional<SignedAxis> axis = parse_signed_axis(*text);
  if (!axis) {
    throw runtime::UsageError{"--" + std::string(name) + " " + *text +
                              ": an axis of the file is x, y, z, -x, -y or -z"};
  }
  return *axis;
}

}  // namespace

GrainReadOptions read_grain_read_options(const runtime::Arguments& arguments, bool grainsGiven) {
  GrainReadOptions reading;
  if (!grainsGiven) {
    for (const std::string_view name : kGrainReadOptionNames) {
      if (arguments.has(name)) {
        throw runtime::UsageError{"--" + std::string(name) + " is an option of --grains FILE"};
      }
    }
    return reading;
  }
  reading.phase = arguments.value("phase");
  if (const std::optional<std::string> text = arguments.value("min-ci")) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
      throw runtime::UsageError{"--min-ci " + *text + ": the least confidence index is a number"};
    }
    reading.minCi = value;
  }
  if (const std::optional<std::string> text = arguments.value("columns")) {
    const auto columns = parse_column_choice(*text);
    if (!columns) {
      throw runtime::UsageError{"--columns " + *text +
                                ": three or four columns (phi1,Phi,phi2[,weight]), each a "
                                "1-based number or a name of the table's heading line"};
    }
    reading.columns = *columns;
  }
  reading.radians = arguments.has("radians");
  reading.frame.rd = axis_option(arguments, "rd", reading.frame.rd);
  reading.frame.nd = axis_option(arguments, "nd", reading.frame.nd);
  if (reading.frame.rd.axis == reading.frame.nd.axis) {
    throw runtime::UsageError{"--rd " + axis_text(reading.frame.rd) + " --nd " +
                              axis_text(reading.frame.nd) + ": RD and ND must be perpendicular"};
  }
  return reading;
}

}  // namespace maps
