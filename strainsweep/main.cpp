// strainsweep: the true strains that twinning gives a textured fcc polycrystal, against the
// scatter angle of its grains. The program owns the strain file that the dialogue opens.
#include "kernel/uniform_draw.h"
#include "runtime/channel.h"
#include "runtime/program.h"
#include "strainsweep/dialogue.h"
#include "strainsweep/sweep.h"

int main() {
  return runtime::run_program([](runtime::Console& console) {
    kernel::restart_uniform_draws();
    strainsweep::RunSettings settings;
    // Closed by its destructor when a fatal error unwinds; closed here, reporting a failed
    // write, when the program ends normally (the quit answer leaves it open and empty).
    runtime::Channel strainFile;
    if (strainsweep::run_dialogue(console, settings, strainFile)) {
      strainsweep::run_sweep(settings, strainFile);
    }
    if (strainFile.is_open()) strainFile.close();
  });
}
