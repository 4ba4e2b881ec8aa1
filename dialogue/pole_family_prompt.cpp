// Only the three families whose pole lists exist are accepted; the loop back is the
// dialogue's business.
#include "dialogue/pole_family_prompt.h"

namespace dialogue {

bool run_pole_family_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                            std::int32_t& poleFamily) {
  console.say("  WHICH POLE FIGURE DO YOU WANT TO CALCULATE?");
  console.say("  FOR (100) POLE FIG PUT 100 :");
  console.say("  FOR (110) POLE FIG PUT 110 :");
  console.say("  FOR (111) POLE FIG PUT 111 :");
  const std::optional<std::int32_t> family = read_choice(console, last);
  if (family == 100 || family == 110 || family == 111) {
    poleFamily = *family;
    return true;
  }
  console.say("  WARNING INPUT!!!!");
  return false;
}

}  // namespace dialogue
