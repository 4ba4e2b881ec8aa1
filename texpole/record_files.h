// The ordered sink of texpole's records: the 26 files of a run (27 with --orientations), created
// new, and the records of each chunk of grains, made away from the files, appended to them in
// grain order. Also the layout of a grain's records: which file is which, and where a grain
// writes its records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "kernel/types.h"
#include "runtime/channel.h"

namespace texpole {

// The files of a run, in the order they are created: the pole figure of the grain
// ({family}-MATRIX) and of the variants ranked 1..12 ({family}-TWIN-nn), then the Euler angles of
// the grain (PHIS-MATRIX) and of the variants (PHIS-TWIN-nn), then with --orientations
// ORIENTATIONS.TXT.
inline constexpr int kPoleFile = 0;
inline constexpr int kEulerFile = 13;
inline constexpr int kOrientationFile = 26;
inline constexpr int kRecordFiles = 27;

// The most characters one grain writes to each file.
using RecordRoom = std::array<std::size_t, kRecordFiles>;

// Debug and sanitizer builds check every grain's records against its room (RecordBlock).
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kRecordRoomChecked = true;
#else
inline constexpr bool kRecordRoomChecked = false;
#endif

// Where one grain's records go: a cursor per file, each with the room of the grain ahead of it
// and advanced past the records written; the grain's deformed sample axes, for the loop to
// add in grain order; and whether a tie of its forces decided its fractions (when asked).
struct GrainOutput {
  std::array<char*, kRecordFiles> at{};
  kernel::AxisTriple strain{};
  bool tieDecides = false;
};

// The records of a run of consecutive grains, per file, made away from the files.
class RecordBlock {
 public:
  // Room for `grains` grains of at most room[f] characters in file f.
  RecordBlock(const RecordRoom& room, std::size_t grains);
  // Empties every file's records.
  void clear();
  // The cursors of the next grain, each at the end of its file's records so far.
  void begin_grain(GrainOutput& output) const;
  // The grain's records are part of the block up to the cursors. With kRecordRoomChecked a
  // grain that wrote past its room stops the program at once.
  void end_grain(const GrainOutput& output);

  const char* data(int file) const { return data_[file].get(); }
  std::size_t size(int file) const { return size_[file]; }

 private:
  RecordRoom room_;
  std::array<std::unique_ptr<char[]>, kRecordFiles> data_;
  std::array<std::size_t, kRecordFiles> size_{};
};

class RecordFiles {
 public:
  // Creates the files of the pole family in creation order (unless !classic:
  // --orientations-only), and ORIENTATIONS.TXT with its header (its run lines, RunRecord::lines)
  // last when orientations; a name that exists ends the run ("open: 'new' file exists"), the
  // files created before it removed again. The records of a file not created are dropped.
  RecordFiles(std::int32_t poleFamily, bool orientations, bool classic = true,
              std::string_view runLines = {});

  // The records of a block, file by file.
  void append(const RecordBlock& block);

  // When no block has been appended yet, closes the files and removes them, as at a taken
  // name; after, the files keep their whole records (closed quietly when the sink goes).
  void remove_if_unwritten() noexcept;

  // Flushes and closes every file (reporting a failed write). Otherwise the files are flushed
  // and closed quietly when the sink goes, whichever way the run ends.
  void close();

 private:
  void remove_all() noexcept;

  std::array<runtime::Channel, kRecordFiles> files_;
  bool written_ = false;
};

}  // namespace texpole
