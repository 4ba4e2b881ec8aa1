// The single-crystal survey: two questions, then for each random loading direction the most
// favoured twin system, its true strain on the console and |eps| v in "ALL-DIRECTION.TXT".
#pragma once

#include <cstdint>

#include "runtime/console.h"

namespace axisprobe {

struct RunSettings {
  std::int32_t directionCount = 0;
  std::int32_t sense = 0;  // 1 tension, -1 compression; any value multiplies the Schmid factors
};

void ask_settings(runtime::Console& console, RunSettings& settings);
void run_survey(const RunSettings& settings, runtime::Console& console);

}  // namespace axisprobe
