// The answer is not validated: the grain loop decides what each value means.
#include "dialogue/euler_space_prompt.h"

namespace dialogue {

void run_euler_space_prompt(runtime::Console& console, Remembered<std::int32_t>& last,
                            std::int32_t& eulerOutput) {
  console.say("  FULL EULER SPACE or 45 SECTION?");
  console.say("    1 : FULL EULER SPACE");
  console.say("    2 : 45 SECTION");
  eulerOutput = read_integer_value(console, last);
}

}  // namespace dialogue
