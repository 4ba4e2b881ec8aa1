// strainsweep: the true strains that twinning gives a textured fcc polycrystal, against the
// scatter angle of its grains.
#include "runtime/program.h"
#include "strainsweep/command_line.h"
#include "strainsweep/program.h"

int main(int argc, char** argv) {
  return runtime::run_program(strainsweep::kProgramInfo, argc, argv,
                              [](runtime::Console& console, const runtime::Arguments& arguments) {
                                strainsweep::run(console, strainsweep::read_options(arguments));
                              });
}
