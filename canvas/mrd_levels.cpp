// The MRD levels. The colours run light to dark as in the density pole figure, so a random
// texture is pale and strong components stand out, in grey print too.
#include "canvas/mrd_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace canvas {

// Sorts densities into bands whose edges grow by a factor of the square root of two, colours the
// bands, and draws the scale as a bar. The band number ties these together: mrd_band counts the
// edges a density reaches, mrd_band_colour turns that count into a colour, and draw_mrd_bar uses
// both. grid_contours stands apart: it cuts each grid cell at one level into short pieces, then
// joins the pieces that end on the same cell edge into lines.
double band_edge(int index) {
  return 0.5 * std::pow(2.0, index / 2.0);
}

// A density equal to an edge belongs to the band above it: 2.0 reaches edges 0 to 4 and gives band
// 5. NaN gives 0, and 64 or more gives kBandEdgeCount.
int mrd_band(double mrd) {
  int band = 0;
  while (band < kBandEdgeCount && mrd >= band_edge(band)) ++band;
  return band;
}

std::uint32_t mrd_band_colour(int band) {
  if (band <= 0) return 0xffffff;
  static constexpr int kStops[6][3] = {{255, 250, 205}, {254, 217, 118}, {253, 141, 60},
                                       {227, 26, 28},   {128, 0, 38},    {40, 0, 15}};
  const double t = std::clamp((band - 1) / static_cast<double>(kBandEdgeCount - 1), 0.0, 1.0);
  const double position = t * 5.0;
  // Band 15 gives position 5; holding lower at 4 keeps lower + 1 inside the table, and fraction 1
  // then yields the last stop.
  const int lower = std::min(static_cast<int>(position), 4);
  const double fraction = position - lower;
  std::uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) {
    const double value = kStops[lower][c] + (kStops[lower + 1][c] - kStops[lower][c]) * fraction;
    rgb = (rgb << 8) | static_cast<std::uint32_t>(std::lround(value));
  }
  return rgb;
}

std::string hex_colour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
  return text;
}

void draw_mrd_bar(Picture& picture, double x, double top, double bottom, double maximum,
                  double width, double headingGap) {
  const int bands = std::max(mrd_band(maximum), mrd_band(2.0)) + 1;
  const double height = (bottom - top) / bands;
  picture.text("legend", "MRD", x, top - headingGap).bold = true;
  for (int band = 0; band < bands; ++band) {
    // The extra half unit runs under the band below, so no seam shows between them; the frame
    // drawn later covers the overhang at the bottom.
    picture.rect("bar-band", x, bottom - (band + 1) * height, width, height + 0.5,
                 hex_colour(mrd_band_colour(band)), "");
  }
  picture.rect("bar-frame", x, top, width, bottom - top, "", "#000000");
  for (int edge = 0; edge < bands - 1; ++edge) {
    const double y = bottom - (edge + 1) * height;
    const double value = band_edge(edge);
    // Even edges from 2 on are 1, 2, 4 MRD and so on; 0.5 (edge 0) gets a label but no heavy tick.
    const bool contour = edge >= 2 && edge % 2 == 0;
    picture.line(contour ? "tick bar contour" : "tick bar", x - (contour ? 6.0 : 0.0), y,
                 x + width + 5.0, y, "#000000", contour ? 1.5 : 1.0);
    if (edge % 2 == 0) {
      picture.text("tick-label bar", fixed_number(value, value < 1.0 ? 1 : 0), x + width + 9.0,
                   y + 4.5);
    }
  }
}

void label_mrd_bar_top(Picture& picture, double x, double top, double maximum, double width) {
  picture.line("tick bar maximum", x, top, x + width + 5.0, top, "#000000", 1.0);
  picture.text("tick-label bar maximum", "max " + fixed_number(maximum, 2), x + width + 9.0,
               top + 4.5);
}

std::vector<std::vector<Point>> grid_contours(const std::vector<double>& values, int rows,
                                              int columns, double level, bool wrapColumns) {
  const auto at = [&](int i, int j) {
    return values[static_cast<std::size_t>(i) * columns + static_cast<std::size_t>(j)];
  };
  // An edge: from point (i, j) along the row (kind 0) or down the column (kind 1).
  const auto key = [&](int i, int j, int kind) {
    // Numbers each edge uniquely so that neighbouring cells name a shared edge alike. With 10
    // columns, (2, 3) down the column is 23 * 2 + 1 = 47, which point() decodes again.
    return (static_cast<long>(i) * columns + j) * 2 + kind;
  };
  const auto point = [&](long edge) {
    const int kind = static_cast<int>(edge % 2);
    const int i = static_cast<int>(edge / 2 / columns), j = static_cast<int>(edge / 2 % columns);
    const int i2 = kind == 1 ? i + 1 : i, j2 = kind == 0 ? j + 1 : j;
    // Only crossed edges get here, so a and b lie on different sides of the level and differ. The
    // value wraps to column 0, while j2 stays at columns for the coordinate.
    const double a = at(i, j), b = at(i2, j2 % columns);
    const double t = std::clamp((level - a) / (b - a), 0.0, 1.0);
    return Point{i + t * (i2 - i), j + t * (j2 - j)};
  };
  std::vector<std::array<long, 2>> pieces;
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j + (wrapColumns ? 0 : 1) < columns; ++j) {
      const int j1 = (j + 1) % columns;
      const double v[4] = {at(i, j), at(i, j1), at(i + 1, j1), at(i + 1, j)};
      // The edges round the cell: top, right, bottom, left.
      const long edges[4] = {key(i, j, 0), key(i, j1, 1), key(i + 1, j, 0), key(i, j, 1)};
      std::vector<int> crossed;
      for (int e = 0; e < 4; ++e) {
        if ((v[e] >= level) != (v[(e + 1) % 4] >= level)) crossed.push_back(e);
      }
      if (crossed.size() == 2) {
        pieces.push_back({edges[crossed[0]], edges[crossed[1]]});
      } else if (crossed.size() == 4) {  // a saddle: the centre decides
        const double centre = (v[0] + v[1] + v[2] + v[3]) / 4.0;
        // If the centre is on the side of corner 0, corners 0 and 2 connect and the pieces cut off
        // corners 1 and 3. Corners 4, 0, 4, 0 at level 1 have centre 2, so this branch is taken.
        if ((centre >= level) == (v[0] >= level)) {
          pieces.push_back({edges[0], edges[1]});
          pieces.push_back({edges[2], edges[3]});
        } else {
          pieces.push_back({edges[3], edges[0]});
          pieces.push_back({edges[1], edges[2]});
        }
      }
    }
  }
  std::map<long, std::vector<std::size_t>> atEdge;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    atEdge[pieces[p][0]].push_back(p);
    atEdge[pieces[p][1]].push_back(p);
  }
  std::vector<bool> used(pieces.size(), false);
  std::vector<std::vector<Point>> lines;
  const auto trace = [&](std::size_t first, long start) {
    std::vector<Point> line{point(start)};
    std::size_t piece = first;
    long edge = start;
    for (;;) {
      used[piece] = true;
      edge = pieces[piece][0] == edge ? pieces[piece][1] : pieces[piece][0];
      line.push_back(point(edge));
      std::size_t next = pieces.size();
      for (std::size_t candidate : atEdge[edge]) {
        if (!used[candidate]) next = candidate;
      }
      if (next == pieces.size()) break;
      piece = next;
    }
    lines.push_back(std::move(line));
  };
  // Open lines must go first, from an edge with a single piece: begun in the middle, one would
  // come out as two lines. The used check keeps its far end from tracing it again.
  for (const auto& [edge, list] : atEdge) {
    if (list.size() == 1 && !used[list[0]]) trace(list[0], edge);
  }
  // What remains are closed loops, which may start at any piece; their first point is repeated as
  // the last.
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (!used[p]) trace(p, pieces[p][0]);
  }
  return lines;
}

}  // namespace canvas
