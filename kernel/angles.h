// The angle constants of the system, each a single-precision value held as a double.
// They, not the exact values, fix the last digits of every angle and rotation the programs compute.
#pragma once

namespace kernel {

// Degrees per radian: 180/3.1416 rounded to single precision.
inline constexpr double kDegreesPerRadian = 57.29564666748047;
// 3.14159 rounded to single precision; radians per degree is kPiSingle / 180.
inline constexpr double kPiSingle = 3.141590118408203;
// 6.283185 rounded to single precision: a hair below the single-precision value of 2 pi.
inline constexpr double kFullTurnSingle = 6.283185005187988;

}  // namespace kernel
