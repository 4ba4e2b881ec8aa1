// Every texture choice has a strain file of its own, so no table ever goes to a default file.
#include "strainsweep/strain_file.h"

#include "grains/texture_component.h"
#include "runtime/result_files.h"

namespace strainsweep {

static_assert(runtime::kStrainFileNames.size() == grains::kEOrientationTexture + 1,
              "a strain file for every choice");

std::string_view strain_file_name(std::int32_t choice) {
  return runtime::kStrainFileNames.at(static_cast<std::size_t>(choice));
}

}  // namespace strainsweep
