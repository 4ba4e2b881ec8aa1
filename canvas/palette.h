// The colours of the pictures: black for the matrix, twelve distinct colours for the twin
// variants by rank, and a sequential scale (dark blue to yellow) for magnitudes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace canvas {

inline constexpr std::string_view kMatrixColour = "#000000";

// rank 1..12, the rank of the variant by driving force.
std::string_view variant_colour(int rank);

// rank 0 is the matrix (black), 1..12 the twin variants.
inline std::string_view rank_colour(int rank) {
  return rank == 0 ? kMatrixColour : variant_colour(rank);
}

// t in [0, 1] (clamped) to "#rrggbb", from dark blue-violet at 0 to yellow at 1; it stays
// readable in grey print because its lightness rises steadily.
std::string sequential_colour(double t);

// t in [-1, 1] (clamped) to 0xRRGGBB, for a signed difference: blue at -1, white at 0, red at
// 1, each half a straight line from white.
std::uint32_t diverging_colour(double t);

}  // namespace canvas
