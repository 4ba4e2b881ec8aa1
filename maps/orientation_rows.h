// ORIENTATIONS.TXT (texpole --orientations) as a texture file: its header's last comment names
// its columns (runtime::kOrientationColumns); its rows are read as the orientation list reads
// them, and of them the part asked for (maps::TexturePart).
#pragma once

#include <memory>
#include <string>

#include "maps/texture_format.h"

namespace maps {

// The format of the table: recognised by its column names, without --columns.
std::unique_ptr<FormatReading> open_orientation_rows_reading(const std::string& file);

}  // namespace maps
