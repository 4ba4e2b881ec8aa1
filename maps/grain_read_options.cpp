// The --grains options of a command line read into GrainReadOptions, through the one check of
// each value (read_options).
#include "maps/grain_read_options.h"

#include <optional>
#include <string>

#include "maps/read_options.h"

namespace maps {
namespace {

// An absent option returns the fallback, which the callers set to the axis already in the frame,
// so giving only one of --rd and --nd leaves the other at its default.
SignedAxis axis_or(const runtime::Arguments& arguments, std::string_view name,
                   SignedAxis fallback) {
  const std::optional<std::string> text = arguments.value(name);
  return text ? axis_option(name, *text) : fallback;
}

}  // namespace

GrainReadOptions read_grain_read_options(const runtime::Arguments& arguments, bool grainsGiven) {
  GrainReadOptions reading;
  if (!grainsGiven) {
    // The names are tried in the array's order, so with several given the message names the
    // earliest in kGrainReadOptionNames, not the first one typed.
    for (const std::string_view name : kGrainReadOptionNames) {
      if (arguments.has(name)) {
        throw runtime::UsageError{"--" + std::string(name) + " is an option of --grains FILE"};
      }
    }
    return reading;
  }
  reading.phase = arguments.value("phase");
  reading.assumeFcc = arguments.has("assume-fcc");
  if (const std::optional<std::string> text = arguments.value("min-ci")) {
    reading.minCi = min_ci_option(*text);
  }
  if (const std::optional<std::string> text = arguments.value("columns")) {
    reading.columns = columns_option(*text);
  }
  reading.phaseColumn = arguments.value("phase-column").value_or("");
  reading.radians = arguments.has("radians");
  reading.frame.rd = axis_or(arguments, "rd", reading.frame.rd);
  reading.frame.nd = axis_or(arguments, "nd", reading.frame.nd);
  // Both axes must be set before this call, since it takes the whole frame: with --rd alone it
  // sees that axis beside the default nd.
  check_sample_frame(reading.frame);
  return reading;
}

}  // namespace maps
