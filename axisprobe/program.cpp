// axisprobe's road: the dialogue, then the survey.
#include "axisprobe/program.h"

#include "axisprobe/survey.h"

namespace axisprobe {

void run(runtime::Console& console) {
  RunSettings settings;
  ask_settings(console, settings);
  run_survey(settings, console);
}

}  // namespace axisprobe
