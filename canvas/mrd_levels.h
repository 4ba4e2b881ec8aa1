// The filled levels of a density in MRD shared by the texture pictures (odf, ipf): the colour
// of each band between the edges below (0.5, 0.71, 1, 1.41, 2 ...), a vertical
// colour bar, and contour lines on a regular grid by marching squares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/picture.h"

namespace canvas {

// The band edges of the filled levels: 0.5, 0.71, 1, 1.41, 2, ... (a half octave apart).
double band_edge(int index);               // index 0 is 0.5 MRD
inline constexpr int kBandEdgeCount = 15;  // up to 64 MRD

// Band 0 lies below 0.5 MRD, band k between band_edge(k - 1) and band_edge(k).
int mrd_band(double mrd);
std::uint32_t mrd_band_colour(int band);
std::string hex_colour(std::uint32_t rgb);

// The bar from top to bottom at x, its bands up to that of the maximum (at least 2 MRD),
// labelled at 0.5 and the powers of two.
// width: of the bar; headingGap: from the top of the bar up to the "MRD" heading.
void draw_mrd_bar(Picture& picture, double x, double top, double bottom, double maximum,
                  double width = 22.0, double headingGap = 12.0);
// The top of such a bar labelled with the maximum it reaches ("max 14.46").
void label_mrd_bar_top(Picture& picture, double x, double top, double maximum, double width = 22.0);

// The contour lines at a level of values on a grid of rows x columns (value (i, j) at
// values[i * columns + j]), in grid coordinates (row, column), fractional; marching squares, the
// pieces joined into lines through the cell edges they share, open lines (ending at the grid's
// border) first. wrapColumns: column columns - 1 is followed by column 0 again (an azimuth), the
// coordinates of that last cell running from columns - 1 to columns.
std::vector<std::vector<Point>> grid_contours(const std::vector<double>& values, int rows,
                                              int columns, double level, bool wrapColumns = false);

}  // namespace canvas
