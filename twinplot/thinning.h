// Keeping scatter pictures light at any record count: above a cap, only every k-th grain (or
// record) is drawn, and markers shrink as they crowd, so that a browser opens any picture in
// a second or two and a dense figure still shows where the points gather.
#pragma once

#include <cstddef>
#include <string>

namespace twinplot {

// The most markers a scatter picture draws.
inline constexpr std::size_t kMarkerCap = 20000;

// k >= 1 such that items / k markers stay within the cap: every k-th item is drawn.
std::size_t thinning_step(std::size_t items, std::size_t cap = kMarkerCap);

// The marker radius for markers drawn in a disc (or square) of the given radius: largest
// for few markers, down to a third of it for the cap.
double marker_radius(std::size_t markers, double largest, double plotRadius);

// The legend note of a thinned picture: "1 in 3 grains drawn (6667 of 20000)".
std::string thinning_note(std::size_t step, std::size_t drawn, std::size_t total, const char* many);

}  // namespace twinplot
