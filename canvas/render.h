// Drawing a picture through cairo into the bytes of a PNG, PDF or SVG file. The format is
// chosen by the extension of the output name; the same picture gives the same bytes each time.
#pragma once

#include <filesystem>
#include <string>

#include "canvas/picture.h"

namespace canvas {

enum class FileFormat { png, pdf, svg };

// From the extension, in any case: ".png", ".pdf" or ".svg". Throws runtime::PlotError for any
// other.
FileFormat format_of(const std::filesystem::path& file);

// Throws runtime::PlotError if cairo fails.
std::string render_picture(const Picture& picture, FileFormat format);

// Frees what cairo and fontconfig keep for the life of the process (fonts, the font
// configuration), so that a leak checker sees only real leaks. For the end of a process,
// after the last picture.
void release_drawing_caches();

}  // namespace canvas
