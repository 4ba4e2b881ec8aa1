// twinmap: grains, Σ3 twins and the parent texture of a measured map. The commands are
// commands.cpp; see twinmap --help.
#include <iostream>
#include <string>
#include <vector>

#include "canvas/render.h"
#include "twinmap/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = twinmap::run_twinmap(args, std::cout, std::cerr);
  canvas::release_drawing_caches();
  return status;
}
