// The files of a run and the hand-over of records to them.
#include "texpole/record_files.h"

#include "runtime/result_files.h"
#include "texpole/orientation_file.h"

namespace texpole {

RecordBlock::RecordBlock(const std::array<std::size_t, kRecordFiles>& room, std::size_t grains) {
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
    size_[f] = static_cast<std::size_t>(output.at[f] - data_[f].get());
  }
}

RecordFiles::RecordFiles(std::int32_t poleFamily, bool orientations) {
  for (int v = 0; v <= runtime::kTwinVariantCount; ++v) {
    files_[kPoleFile + v].open_new(runtime::pole_file_name(poleFamily, v));
  }
  for (int v = 0; v <= runtime::kTwinVariantCount; ++v) {
    files_[kEulerFile + v].open_new(runtime::euler_file_name(v));
  }
  if (orientations) open_orientation_file(files_[kOrientationFile]);
}

void RecordFiles::begin_grain(const std::array<std::size_t, kRecordFiles>& room,
                              GrainOutput& output) {
  // A file that gets no records (the Euler files without Euler output) gets no buffer either.
  for (int f = 0; f < kRecordFiles; ++f) {
    output.at[f] = room[f] == 0 ? nullptr : files_[f].reserve(room[f]);
  }
}

void RecordFiles::end_grain(const GrainOutput& output) {
  for (int f = 0; f < kRecordFiles; ++f) {
    if (output.at[f] != nullptr) files_[f].commit(output.at[f]);
  }
}

void RecordFiles::append(const RecordBlock& block) {
  for (int f = 0; f < kRecordFiles; ++f) {
    if (block.size(f) != 0) files_[f].write_records(block.data(f), block.size(f));
  }
}

void RecordFiles::close() {
  for (runtime::Channel& file : files_) file.close();
}

}  // namespace texpole
