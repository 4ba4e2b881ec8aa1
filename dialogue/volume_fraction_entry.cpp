// The total is summed in double precision in entry order, first fraction first; a sum of
// exactly 1 is accepted.
#include "dialogue/volume_fraction_entry.h"

namespace dialogue {

void run_volume_fraction_entry(runtime::Console& console, FractionAnswers& answers,
                               std::int32_t variantCount, std::array<double, 12>& volumeFractions,
                               double& totalFraction) {
  for (;;) {
    console.say("  TO CALCULATE THE STRAIN, PLZ INPUT THE VOLUME");
    console.say("  OF EACH TWINS, PRESS ENTER AFTER EACH INPUTE");
    totalFraction = 0.0;
    for (std::int32_t i = 0; i < variantCount; ++i) {
      volumeFractions[i] = read_real_value(console, answers[i]);
      totalFraction += volumeFractions[i];
    }
    if (!(totalFraction > 1.0)) return;
    console.say("WRONG INPUT");
  }
}

}  // namespace dialogue
