// axisprobe's road: the dialogue, then the survey.
#include "axisprobe/program.h"

#include "axisprobe/survey.h"
#include "kernel/uniform_draw.h"

namespace axisprobe {

void run(runtime::Console& console) {
  kernel::restart_uniform_draws();
  RunSettings settings;
  ask_settings(console, settings);
  run_survey(settings, console);
}

}  // namespace axisprobe
