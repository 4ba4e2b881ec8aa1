// The three texture pictures of ORIENTATIONS.TXT as commands: odf, components and ipf, each
// from its options to the drawn picture, its --data text and its standard output. The
// command line itself is twinplot's; this is what each picture does once its words are read.
#pragma once

#include "texture/texture_input.h"
#include "twinplot/drawn.h"
#include "twinplot/picture_option.h"

namespace twinplot {

// The input of a picture of ORIENTATIONS.TXT: a run's folder, or a measured texture read with
// the reading options of the row (--phase, --min-ci, ...). runtime::UsageError for a reading
// option given with a run, or a word that picks a part (--matrix, --twins, --variant, --before)
// given with a measured texture, which has one part, untwinned.
texture::TextureInput picture_input(const Given& given);

// Each gives the picture, its --data text and what standard output shows (odf: the maximum
// and J; components: the table), from the input and the options of its row.
// A note on a line the page grows by at its foot, and on standard error.
void add_foot_note(Drawn& drawn, const std::string& note);

Drawn draw_odf_command(const Given& given);
Drawn draw_components_command(const Given& given);
Drawn draw_ipf_command(const Given& given);
// The alpha, beta and tau fibres of the ODF before and after twinning.
Drawn draw_fibres_command(const Given& given);

}  // namespace twinplot
