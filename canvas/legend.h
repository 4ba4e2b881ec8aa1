// The parts every picture shares: the title lines at the top and the legend entries at the
// side (a marker or line swatch with its text, or a plain note).
#pragma once

#include <cstddef>
#include <string>

#include "canvas/picture.h"

namespace canvas {

inline constexpr double kLegendRowHeight = 20.0;

// The title in large type at the top left and a smaller line under it (empty: none).
void draw_title(Picture& picture, const std::string& title, const std::string& subtitle);

// One legend row whose text baseline is y: a filled dot of the colour, then the text.
void legend_marker(Picture& picture, double x, double y, const std::string& colour,
                   const std::string& label);
// One legend row with a short line of the colour, width and dash (0: solid), for line plots.
void legend_line(Picture& picture, double x, double y, const std::string& colour,
                 const std::string& label, double width = 2.5, double dash = 0.0);
// One row of a legend by rank (0 the matrix, 1..12 the twin variants) with the number of
// points shown; a heading comes before the first twin row. Moves y to the next row.
void legend_rank_row(Picture& picture, double x, double& y, int rank, std::size_t points,
                     bool& twinHeadingDone);
// One legend row of text only (headings, counts of skipped records).
void legend_note(Picture& picture, double x, double y, const std::string& text);

// A file's name short enough for a title: as shown, or for a long path the file and its
// folder after ".../".
std::string title_file_name(const std::string& shown);

// "1 grain", "2 grains".
std::string plural(long long count, const char* one, const char* many);

}  // namespace canvas
