// Keeping scatter pictures light at any record count: above a cap, only every k-th grain (or
// record) is drawn, and markers shrink as they crowd, so that a browser opens any picture in
// a second or two and a dense figure still shows where the points gather.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace texture {

// The most markers a scatter picture draws.
inline constexpr std::size_t kMarkerCap = 20000;

// k >= 1 such that items / k markers stay within the cap: every k-th item is drawn.
std::size_t thinning_step(std::size_t items, std::size_t cap = kMarkerCap);

// The items of a file that is read twice (to count, then to thin), counted by the first
// reading by piece: the lines that start in a stretch of pieceBytes of a block's text
// (record_stream.h).
// The second reading keeps every step-th item, the items numbered 0, step, 2 step, ... in
// file order, and parses no line of a piece that holds none of them. The pieces are made
// larger for larger files, so that the counts stay at most about 2^18, whatever the size.
class PieceCounts {
 public:
  // The items of the file are numbered from firstItem on (those of the files before it).
  explicit PieceCounts(std::uintmax_t fileBytes, std::size_t firstItem = 0);

  std::size_t piece_bytes() const { return pieceBytes_; }
  // The piece of a line of a block, from its offset in the block's text.
  std::size_t piece_of(std::size_t offset) const { return offset / pieceBytes_; }

  // The first reading: a block's counts by piece (pieces past the end of the list hold
  // none), the blocks in file order.
  void add_block(const std::vector<std::uint32_t>& pieces);
  std::size_t total() const { return next_ - firstItem_; }

  // The second reading, on any thread: the number of the first item of a piece, or npos
  // when the piece holds none of every step-th item (or the block was not counted).
  std::size_t first_kept_piece_item(std::size_t block, std::size_t piece, std::size_t step) const;

 private:
  std::size_t pieceBytes_;
  std::size_t firstItem_;
  std::size_t next_;                     // the number of the next item counted
  std::vector<std::size_t> blockStart_;  // per block: its first entry in pieceFirst_
  std::vector<std::size_t> pieceFirst_;  // per piece: the number of its first item
  std::vector<std::uint32_t> items_;     // per piece: its items
};

// The marker radius for markers drawn in a disc (or square) of the given radius: largest
// for few markers, down to a third of it for the cap.
double marker_radius(std::size_t markers, double largest, double plotRadius);

// The legend note of a thinned picture: "1 in 3 grains drawn (6667 of 20000)".
std::string thinning_note(std::size_t step, std::size_t drawn, std::size_t total, const char* many);

}  // namespace texture
