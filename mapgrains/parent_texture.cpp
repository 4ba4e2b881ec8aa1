/*
 * Walks the grains once in order and either lists a grain as itself or adds its area to the one
 * entry its family shares.
 */
#include "mapgrains/parent_texture.h"

namespace mapgrains {

std::vector<WeightedGrain> parent_texture(const GrainMap& grains, const TwinFamilies& families,
                                          bool asIs) {
  std::vector<WeightedGrain> list;
  std::vector<std::int32_t> entryOfParent(grains.grains.size(), -1);
  for (std::size_t g = 0; g < grains.grains.size(); ++g) {
    const Grain& grain = grains.grains[g];
    if (asIs || families.roleOfGrain[g] == GrainRole::alone) {
      list.push_back(WeightedGrain{static_cast<std::int32_t>(g), grain.angles, grain.area, 1});
      continue;
    }
    const auto p = static_cast<std::size_t>(families.parentOfGrain[g]);
    if (entryOfParent[p] < 0) {
      // A family is listed where its first grain stands, at its parent's orientation.
      entryOfParent[p] = static_cast<std::int32_t>(list.size());
      // Weight and members start at zero because the lines below add every member, the parent
      // included: areas 5 and 2 give weight 7 and 2 members.
      list.push_back(WeightedGrain{static_cast<std::int32_t>(p), grains.grains[p].angles, 0.0, 0});
    }
    WeightedGrain& entry = list[static_cast<std::size_t>(entryOfParent[p])];
    entry.weight += grain.area;
    ++entry.members;
  }
  return list;
}

}  // namespace mapgrains
