// texevolve: the texture of an fcc polycrystal deformed by slip and twinning to a given strain.
#include "runtime/program.h"
#include "texevolve/command_line.h"
#include "texevolve/program.h"

int main(int argc, char** argv) {
  return runtime::run_program(texevolve::kProgramInfo, argc, argv,
                              [](runtime::Console& console, const runtime::Arguments& arguments) {
                                texevolve::run(console, texevolve::read_options(arguments));
                              });
}
