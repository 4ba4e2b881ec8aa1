// The words of the options that say how a texture file is read (--min-ci, --columns, --rd, --nd),
// checked with the one message each, for every program that reads texture files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maps/sample_frame.h"

namespace maps {

// Each throws runtime::UsageError naming the option and the text.
double min_ci_option(const std::string& text);                     // a finite number
std::vector<std::string> columns_option(const std::string& text);  // maps::parse_column_choice
SignedAxis axis_option(std::string_view name, const std::string& text);  // x, y, z, -x, -y, -z
// RD and ND must be different axes.
void check_sample_frame(const SampleFrame& frame);

}  // namespace maps
