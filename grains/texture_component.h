// The textures of the texture menus: the numbers the user answers, and the ideal orientations
// (d, n) of their components, each written here once.
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace grains {

// The answers of the texture menu (SharedSettings::textureChoice). strainsweep's menu adds the
// E orientation.
inline constexpr std::int32_t kRandomTexture = 0;
inline constexpr std::int32_t kCubeTexture = 1;
inline constexpr std::int32_t kGossTexture = 2;
inline constexpr std::int32_t kBrassTexture = 3;
inline constexpr std::int32_t kCopperTexture = 4;
inline constexpr std::int32_t kMultiTexture = 5;  // Cube-Goss-Brass-Copper
inline constexpr std::int32_t kAFibreTexture = 6;
inline constexpr std::int32_t kHotRollingTexture = 7;
inline constexpr std::int32_t kColdRollingTexture = 8;
inline constexpr std::int32_t kTensileTestTexture = 9;
inline constexpr std::int32_t kRFibreTexture = 10;
inline constexpr std::int32_t kEOrientationTexture = 11;  // strainsweep only

// The ideal orientations a grain can be given. n = (hkl) lies along sample axis 3, d = [uvw]
// along sample axis 1.
enum class TextureComponent {
  Cube,          // (0 0 1)[1 0 0]
  Goss,          // (1 1 0)[0 0 1]
  BrassFirst,    // (1 -1 0)[1 1 -2]
  BrassSecond,   // (1 -1 0)[1 1 2]
  Copper,        // (1 1 2)[1 1 -1]
  ColdRolling,   // (1 1 2)[0 -2 1]
  EOrientation,  // (1 -1 1)[1 1 0], strainsweep's; its menu line reads (111)[110]
  AFibre,        // (1 1 0)[a -a b], a and b from two further draws
  RFibre,        // (1 1 1)[a b -(a+b)], a and b from two further draws
};

// The component picked by the selecting draw u (0 <= u <= 1) of the mixed textures. The comparisons
// are made in the order written on the same u; 0.15, 0.3 and 0.6 are their single-precision values.
// Brass (choice 3): u <= 0.5 first variant, otherwise second.
TextureComponent brass_component(double u);
// Cube-Goss-Brass-Copper (choice 5): quarters of [0, 1]; the first Brass variant never occurs.
TextureComponent multi_component(double u);
// Hot rolling (choice 7): u <= 0.3 Copper, u <= 0.6 Cube, otherwise a-fibre.
TextureComponent hot_rolling_component(double u);
// Cold rolling (choice 8): u <= 0.15 Copper, u <= 0.3 (1 1 2)[0 -2 1], otherwise a-fibre.
TextureComponent cold_rolling_component(double u);
// Tensile test (choice 9): u <= 0.25 Copper, u <= 0.5 Cube, otherwise a-fibre.
TextureComponent tensile_test_component(double u);

// d, n := the fixed pair of a component that needs no draw (not AFibre or RFibre), d normalised
// once with norm, then n.
void set_component_orientation(TextureComponent component, kernel::Vec3& d, kernel::Vec3& n);

// Fibre grains from their two draws u1, u2 in draw order: a = u1 - 0.5, b = u2 - 0.5 (exact);
// d and n are set, then normalised once each. d is perpendicular to n by construction.
void afibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n);
void rfibre_orientation(double u1, double u2, kernel::Vec3& d, kernel::Vec3& n);

}  // namespace grains
