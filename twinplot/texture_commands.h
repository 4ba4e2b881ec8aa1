// The three texture pictures of ORIENTATIONS.TXT as commands: odf, components and ipf, each
// from its options to the drawn picture, its --data text and its standard output. The
// command line itself is twinplot's; this is what each picture does once its words are read.
#pragma once

#include <string>
#include <vector>

#include "texture/inverse_pole_figure.h"
#include "texture/odf.h"
#include "texture/texture_part.h"
#include "twinplot/pictures.h"

namespace twinplot {

struct TextureOptions {
  std::string input = ".";  // DIR holding ORIENTATIONS.TXT
  texture::TexturePartChoice part;
  double halfwidthDeg = 0.0;  // 0: the picture's default
  texture::SampleSymmetry symmetry = texture::SampleSymmetry::orthorhombic;
  std::vector<double> sectionsDeg = {0.0, 45.0, 65.0};
  double radiusDeg = 0.0;  // 0: the default 15
  texture::SampleAxis axis = texture::SampleAxis::RD;
  int threads = 0;  // 0: the default
};

// Each gives the picture, its --data text and what standard output shows (odf: the maximum
// and J; components: the table).
Drawn draw_odf_command(const TextureOptions& options);
Drawn draw_components_command(const TextureOptions& options);
Drawn draw_ipf_command(const TextureOptions& options);

}  // namespace twinplot
