// The parts every picture shares: the title lines at the top and the legend entries at the
// side (a marker or line swatch with its text, or a plain note).
#pragma once

#include <cstddef>
#include <string_view>

#include "twinplot/svg_document.h"

namespace twinplot {

inline constexpr double legend_row_height = 20.0;

// The title in large type at the top left and a smaller line under it (empty: none).
void draw_title(SvgDocument& svg, std::string_view title, std::string_view subtitle);

// One legend row whose text baseline is y: a filled dot of the colour, then the text.
void legend_marker(SvgDocument& svg, double x, double y, std::string_view colour,
                   std::string_view label);
// One legend row with a short line of the colour, for line plots.
void legend_line(SvgDocument& svg, double x, double y, std::string_view colour,
                 std::string_view label);
// One row of a legend by rank (0 the matrix, 1..12 the twin variants) with the number of
// points shown; a heading comes before the first twin row. Moves y to the next row.
void legend_rank_row(SvgDocument& svg, double x, double& y, int rank, std::size_t points,
                     bool& twin_heading_done);
// One legend row of text only (headings, counts of skipped records).
void legend_note(SvgDocument& svg, double x, double y, std::string_view text);

}  // namespace twinplot
