// strainsweep: the true strains that twinning gives a textured fcc polycrystal, against the
// scatter angle of its grains.
#include "runtime/program.h"
#include "strainsweep/program.h"

int main() {
  return runtime::run_program(strainsweep::run);
}
