// Thinning of scatter pictures. The radius keeps the markers' total area about that of the
// plot, down to a third of the full radius, where a marker is still a visible dot.
#include "texture/thinning.h"

#include <algorithm>
#include <cmath>

namespace texture {

std::size_t thinning_step(std::size_t items, std::size_t cap) {
  if (cap == 0 || items <= cap) return 1;
  // Rounds up, so that no more than cap items are kept: 50000 items at a cap of 20000 give 69999 /
  // 20000 = 3.
  return (items + cap - 1) / cap;
}

// Files up to 2^30 bytes get the smallest piece, 4096 bytes; above that the piece grows with the
// file, 16384 bytes at 2^32.
PieceCounts::PieceCounts(std::uintmax_t fileBytes, std::size_t firstItem)
    : pieceBytes_(std::max<std::size_t>(4096, static_cast<std::size_t>(fileBytes >> 18))),
      firstItem_(firstItem),
      next_(firstItem) {}

void PieceCounts::add_block(const std::vector<std::uint32_t>& pieces) {
  // Recorded for an empty list too, so that a block's number stays its position here.
  blockStart_.push_back(pieceFirst_.size());
  for (std::uint32_t items : pieces) {
    pieceFirst_.push_back(next_);
    items_.push_back(items);
    next_ += items;
  }
}

std::size_t PieceCounts::first_kept_piece_item(std::size_t block, std::size_t piece,
                                               std::size_t step) const {
  constexpr std::size_t npos = static_cast<std::size_t>(-1);
  if (block >= blockStart_.size()) return npos;
  const std::size_t end = block + 1 < blockStart_.size() ? blockStart_[block + 1] : items_.size();
  const std::size_t entry = blockStart_[block] + piece;
  if (entry >= end || items_[entry] == 0) return npos;
  const std::size_t first = pieceFirst_[entry];
  // The first multiple of step (at least 1) from first on. For first 7 and step 3 it is 9: a piece
  // of two items, 7 and 8, gives npos, one of three gives 7.
  const std::size_t nextKept = (first + step - 1) / step * step;
  return nextKept < first + items_[entry] ? first : npos;
}

double marker_radius(std::size_t markers, double largest, double plotRadius) {
  if (markers == 0) return largest;
  const double covering = plotRadius / std::sqrt(static_cast<double>(markers));
  // With largest 3 and plotRadius 100, 2500 markers get radius 2, and 10000 or more get 1.
  return std::clamp(covering, largest / 3.0, largest);
}

std::string thinning_note(std::size_t step, std::size_t drawn, std::size_t total,
                          const char* many) {
  return "1 in " + std::to_string(step) + " " + many + " drawn (" + std::to_string(drawn) + " of " +
         std::to_string(total) + ")";
}

}  // namespace texture
