// The texture of a map before twinning: every twin family folded into its parent, one
// orientation per family (the parent's mean orientation, weighed by the family's area) and one
// per grain alone; or, as is, one per grain.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/bunge.h"
#include "mapgrains/grain_reconstruction.h"
#include "mapgrains/twin_families.h"

namespace mapgrains {

struct WeightedGrain {
  std::int32_t grain = 0;      // index into GrainMap::grains (the parent when folded)
  kernel::BungeAngles angles;  // its mean orientation
  double weight = 0.0;         // its area, with its family's when folded
  std::int32_t members = 1;    // the grains folded into it
};

std::vector<WeightedGrain> parent_texture(const GrainMap& grains, const TwinFamilies& families,
                                          bool asIs);

}  // namespace mapgrains
