// Every texture choice has a strain file of its own, so no table ever goes to a default file.
#include "strainsweep/strain_file.h"

#include <array>

#include "grains/texture_component.h"

namespace strainsweep {
namespace {

constexpr std::array<std::string_view, grains::kEOrientationTexture + 1> kStrainFileNames = {
    "STRAIN-RANDOM.TXT",        // 0
    "STRAIN-CUBE.TXT",          // 1
    "STRAIN-GOSS.TXT",          // 2
    "STRAIN-BRASS.TXT",         // 3
    "STRAIN-COPPER.TXT",        // 4
    "STRAIN-MULTI.TXT",         // 5
    "a-FIBRE.TXT",              // 6
    "STRAIN-HOT-ROLLING.TXT",   // 7
    "STRAIN-COLD-ROLLING.TXT",  // 8
    "STRAIN-TENSILE-TEST.TXT",  // 9
    "r-FIBRE.TXT",              // 10
    "STRAIN-E.TXT"};            // 11

}  // namespace

std::string_view strain_file_name(std::int32_t choice) {
  return kStrainFileNames.at(choice);
}

}  // namespace strainsweep
