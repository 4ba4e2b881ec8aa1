// The ordered sink of texpole's records: the 26 files of a run (27 with --orientations), created
// new, and the records of each grain appended to them in grain order, either written in place grain
// by grain or as the records of a chunk of grains computed elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/channel.h"
#include "texpole/grain_work.h"

namespace texpole {

// The records of a run of consecutive grains, per file, made away from the files.
class RecordBlock {
 public:
  // Room for `grains` grains of at most room[f] characters in file f.
  RecordBlock(const std::array<std::size_t, kRecordFiles>& room, std::size_t grains);
  // Empties every file's records.
  void clear();
  // The cursors of the next grain, each at the end of its file's records so far.
  void begin_grain(GrainOutput& output) const;
  // The grain's records are part of the block up to the cursors.
  void end_grain(const GrainOutput& output);

  const char* data(int file) const { return data_[file].get(); }
  std::size_t size(int file) const { return size_[file]; }

 private:
  std::array<std::unique_ptr<char[]>, kRecordFiles> data_;
  std::array<std::size_t, kRecordFiles> size_{};
};

class RecordFiles {
 public:
  // Creates the files of the pole family in creation order, and ORIENTATIONS.TXT with its header
  // last when orientations; a name that exists ends the run ("open: 'new' file exists") with the
  // files before it created.
  RecordFiles(std::int32_t poleFamily, bool orientations);

  // One grain written in place: cursors into the files' own buffers with room[f] characters
  // each, then the end of the grain's records.
  void begin_grain(const std::array<std::size_t, kRecordFiles>& room, GrainOutput& output);
  void end_grain(const GrainOutput& output);
  // The records of a block, file by file.
  void append(const RecordBlock& block);

  // Flushes and closes every file (reporting a failed write). Otherwise the files are flushed
  // and closed quietly when the sink goes, whichever way the run ends.
  void close();

 private:
  std::array<runtime::Channel, kRecordFiles> files_;
};

}  // namespace texpole
