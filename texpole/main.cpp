// texpole: the texture that deformation twinning gives an fcc polycrystal. The dialogue
// fills the run settings; after the final "Y" the grain loop writes the pole figures.
#include "kernel/uniform_draw.h"
#include "runtime/program.h"
#include "texpole/dialogue.h"
#include "texpole/grain_loop.h"

int main() {
  return runtime::run_program([](runtime::Console& console) {
    kernel::restart_uniform_draws();
    texpole::RunSettings settings;
    if (!texpole::run_dialogue(console, settings)) return;
    texpole::run_grain_loop(settings, console);
  });
}
