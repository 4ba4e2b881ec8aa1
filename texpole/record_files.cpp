// The files of a run and the hand-over of records to them.
#include "texpole/record_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/fatal_error.h"
#include "runtime/result_files.h"
#include "texpole/orientation_file.h"

namespace texpole {

RecordBlock::RecordBlock(const RecordRoom& room, std::size_t grains) : room_(room) {
  for (int f = 0; f < kRecordFiles; ++f) data_[f].reset(new char[room[f] * grains + 1]);
}

void RecordBlock::clear() {
  size_.fill(0);
}

void RecordBlock::begin_grain(GrainOutput& output) const {
  for (int f = 0; f < kRecordFiles; ++f) output.at[f] = data_[f].get() + size_[f];
}

void RecordBlock::end_grain(const GrainOutput& output) {
  for (int f = 0; f < kRecordFiles; ++f) {
    const std::size_t end = static_cast<std::size_t>(output.at[f] - data_[f].get());
    if (kRecordRoomChecked && (end < size_[f] || end - size_[f] > room_[f])) {
      std::fprintf(stderr, "texpole: a grain wrote %td characters to file %d, room for %zu\n",
                   output.at[f] - (data_[f].get() + size_[f]), f, room_[f]);
      std::abort();
    }
    size_[f] = end;
  }
}

// A taken name stops the creation: the files created before it (empty, nothing has been
// written to them) are closed and removed, so that the folder is left as it was.
RecordFiles::RecordFiles(std::int32_t poleFamily, bool orientations, bool classic,
                         std::string_view runLines) {
  try {
    for (int v = 0; classic && v <= runtime::kTwinVariantCount; ++v) {
      files_[kPoleFile + v].open_new(runtime::pole_file_name(poleFamily, v));
    }
    for (int v = 0; classic && v <= runtime::kTwinVariantCount; ++v) {
      files_[kEulerFile + v].open_new(runtime::euler_file_name(v));
    }
    if (orientations) open_orientation_file(files_[kOrientationFile], runLines);
  } catch (...) {
    remove_all();
    throw;
  }
}

void RecordFiles::remove_all() noexcept {
  for (runtime::Channel& file : files_) {
    if (!file.is_open()) continue;
    ::unlink(file.name().c_str());  // open still: its name needs no copy
    file.close_quietly();
  }
}

void RecordFiles::remove_if_unwritten() noexcept {
  if (!written_) remove_all();
}

void RecordFiles::append(const RecordBlock& block) {
  written_ = true;
  for (int f = 0; f < kRecordFiles; ++f) {
    if (block.size(f) != 0 && files_[f].is_open())
      files_[f].write_records(block.data(f), block.size(f));
  }
}

void RecordFiles::close() {
  for (runtime::Channel& file : files_) file.close();
}

}  // namespace texpole
