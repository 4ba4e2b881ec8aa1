// axisprobe: the twinning strain surface of one fcc crystal, from random loading directions.
#include "axisprobe/command_line.h"
#include "axisprobe/program.h"
#include "runtime/program.h"

int main(int argc, char** argv) {
  return runtime::run_program(axisprobe::kProgramInfo, argc, argv,
                              [](runtime::Console& console, const runtime::Arguments& arguments) {
                                axisprobe::run(console, axisprobe::read_options(arguments));
                              });
}
