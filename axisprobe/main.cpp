// axisprobe: the twinning strain surface of one fcc crystal, from random loading directions.
#include "axisprobe/survey.h"
#include "runtime/program.h"

int main() {
  return runtime::run_program(axisprobe::run);
}
