// strainsweep's strain file: named after the chosen texture, created new the moment the texture
// is chosen.
#pragma once

#include <cstdint>
#include <string_view>

namespace strainsweep {

// The strain file of a texture choice 0..11.
std::string_view strain_file_name(std::int32_t choice);

}  // namespace strainsweep
