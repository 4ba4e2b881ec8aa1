// The angle constants of the system. The classic ones are single-precision values held as
// doubles: they, not the exact values, fix the last digits of every angle and rotation of the
// classic files. The exact factors serve every other number (orientation files, maps, pictures).
#pragma once

#include <numbers>

namespace kernel {

// The classic files' degrees per radian: 180/3.1416 rounded to single precision.
inline constexpr double kClassicDegreesPerRadian = 57.29564666748047;
// The exact factors, as near as a double holds them.
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// 3.14159 rounded to single precision; radians per degree is kPiSingle / 180.
inline constexpr double kPiSingle = 3.141590118408203;
// 6.283185 rounded to single precision: a hair below the single-precision value of 2 pi.
inline constexpr double kFullTurnSingle = 6.283185005187988;

}  // namespace kernel
