// No summary of the answers is printed: the user confirms what was typed.
#include "dialogue/final_confirmation.h"

#include "dialogue/yes_no_answer.h"

namespace dialogue {

bool run_final_confirmation(runtime::Console& console, Remembered<std::string>& last) {
  for (;;) {
    console.say("  MAKE SURE THAT YOU ARE NOT MAKING ANY ERRORS.");
    console.say("  Y: ALL INPUT PARAMETERS ARE CORRECT");
    console.say("  N: NOT CORRECT, WANT TO INPUT AGAIN");
    switch (read_yes_no(console, last)) {
      case YesNo::yes:
        return true;
      case YesNo::no:
        return false;
      case YesNo::neither:
        console.say("WRONG INPUT!!!");
        break;
    }
  }
}

}  // namespace dialogue
