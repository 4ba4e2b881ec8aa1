// twinplot: draws the result files of texpole, strainsweep and axisprobe as pictures.
// The command itself is run.cpp; see twinplot --help.
#include <iostream>
#include <string>
#include <vector>

#include "canvas/render.h"
#include "twinplot/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = twinplot::run_twinplot(args, std::cout, std::cerr);
  canvas::release_drawing_caches();
  return status;
}
