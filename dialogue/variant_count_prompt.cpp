// The variants are counted in rank order: a count n makes the n variants of the largest
// driving force operate.
#include "dialogue/variant_count_prompt.h"

namespace dialogue {

void run_variant_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                              std::int32_t& variantCount) {
  for (;;) {
    console.say("  HOW MANY TWIN VARIANTS ARE OPERATING?");
    console.say("  1,2,3,4,5,6,7,8,9,10,11,12");
    const std::optional<std::int32_t> count = read_choice(console, last);
    if (count && *count >= 1 && *count <= 12) {
      variantCount = *count;
      return;
    }
    console.say("WRONG INPUT!!!");
  }
}

}  // namespace dialogue
