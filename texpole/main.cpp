// texpole: the texture that deformation twinning gives an fcc polycrystal. The dialogue
// fills the run settings; after the final "Y" the grain loop writes the pole figures.
#include "runtime/program.h"
#include "texpole/command_line.h"
#include "texpole/program.h"

int main(int argc, char** argv) {
  return runtime::run_program(texpole::kProgramInfo, argc, argv,
                              [](runtime::Console& console, const runtime::Arguments& arguments) {
                                texpole::run(console, texpole::read_options(arguments));
                              });
}
