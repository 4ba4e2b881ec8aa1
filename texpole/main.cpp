// texpole: the texture that deformation twinning gives an fcc polycrystal. The dialogue
// fills the run settings; after the final "Y" the grain loop writes the pole figures.
#include "runtime/program.h"
#include "texpole/program.h"

int main() {
  return runtime::run_program(texpole::run);
}
