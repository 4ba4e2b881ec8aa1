// The colours of the pictures. The variant colours are chosen so that neighbouring ranks
// differ in hue; the sequential scale is interpolated linearly between nine stops.
#include "canvas/palette.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace canvas {

// Turns a rank or a number into a colour by table lookup or by mixing, with no state kept between
// calls. The variant and sequential colours come as "#rrggbb" text, the diverging one as a packed
// number. Input out of range still gives a colour: other ranks get the same grey as rank 10, and
// numbers are clamped.
std::string_view variant_colour(int rank) {
  static constexpr std::array<std::string_view, 12> kColours = {
      "#d62728", "#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b",
      "#e377c2", "#17becf", "#bcbd22", "#7f7f7f", "#393b79", "#f7b6d2"};
  if (rank < 1 || rank > 12) return "#7f7f7f";
  return kColours[static_cast<std::size_t>(rank - 1)];
}

std::string sequential_colour(double t) {
  static constexpr int kStops[9][3] = {{68, 1, 84},    {71, 45, 123},  {59, 82, 139},
                                       {44, 114, 142}, {33, 145, 140}, {40, 174, 128},
                                       {94, 201, 98},  {173, 220, 48}, {253, 231, 37}};
  if (!(t > 0.0)) t = 0.0;  // NaN too
  if (t > 1.0) t = 1.0;
  const double position = t * 8.0;
  int lower = static_cast<int>(std::floor(position));
  // At t = 1 position is 8, and lower + 1 would pass the last stop; 7 with fraction 1 gives that
  // stop exactly.
  if (lower > 7) lower = 7;
  const double fraction = position - lower;
  int rgb[3];
  for (int c = 0; c < 3; ++c) {
    const double value = kStops[lower][c] + (kStops[lower + 1][c] - kStops[lower][c]) * fraction;
    rgb[c] = static_cast<int>(std::lround(value));
  }
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return text;
}

std::uint32_t diverging_colour(double t) {
  if (!(t == t)) t = 0.0;  // NaN: white
  t = t < -1.0 ? -1.0 : t > 1.0 ? 1.0 : t;
  const double weight = std::fabs(t);
  // Weight 0 gives white and 1 the full colour: at t = -0.5 the red part is 255 - 222 * 0.5 = 144.
  const auto mix = [weight](int white, int full) {
    return static_cast<std::uint32_t>(std::lround(white + (full - white) * weight));
  };
  if (t < 0.0) return mix(255, 33) << 16 | mix(255, 102) << 8 | mix(255, 172);
  return mix(255, 178) << 16 | mix(255, 24) << 8 | mix(255, 43);
}

}  // namespace canvas
