// What a picture's routine gives the command: the page, the --data text, the notes for standard
// error, what standard output shows, the grains read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "canvas/picture.h"

namespace twinplot {

struct Drawn {
  canvas::Picture picture;
  std::string data;                // the --data text, if asked for
  std::vector<std::string> notes;  // for standard error as well: what the picture warns of
  std::string console;             // standard output before the files written (odf, components)
  std::size_t grains = 0;          // the grains of ORIENTATIONS.TXT read (odf, components, ipf)
};

}  // namespace twinplot
