// The number of grains of the polycrystal (per row in strainsweep).
#include "dialogue/grain_count_prompt.h"

namespace dialogue {

void run_grain_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                            std::int32_t& grainCount) {
  console.say("  PLEASE INPUT THE NUMBER OF GRAINS");
  grainCount = read_integer_value(console, last);
}

}  // namespace dialogue
