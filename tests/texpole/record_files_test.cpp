// The records of a chunk of grains: each grain's records after the last one's, file by file, and
// the check that a grain keeps to the room reserved for it.
#include "texpole/record_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace texpole {
namespace {

RecordRoom room_of(std::size_t pole, std::size_t euler) {
  RecordRoom room{};
  for (int f = 0; f < kRecordFiles; ++f) room[f] = f < kEulerFile ? pole : euler;
  room[kOrientationFile] = 0;
  return room;
}

// The grain writes `text` to file f (the cursor advanced past it).
void put(GrainOutput& output, int f, const char* text) {
  std::memcpy(output.at[f], text, std::strlen(text));
  output.at[f] += std::strlen(text);
}

std::string records(const RecordBlock& block, int f) {
  return std::string(block.data(f), block.size(f));
}

TEST(RecordBlock, GrainsFollowEachOtherFileByFileAndClearStartsAgain) {
  RecordBlock block(room_of(4, 3), 2);
  GrainOutput output;
  block.begin_grain(output);
  put(output, kPoleFile, "a1\n");
  put(output, kPoleFile + 12, "b1\n");
  block.end_grain(output);
  block.begin_grain(output);
  put(output, kPoleFile, "a22\n");  // the whole room
  put(output, kEulerFile, "c\n");
  block.end_grain(output);
  EXPECT_EQ(records(block, kPoleFile), "a1\na22\n");
  EXPECT_EQ(records(block, kPoleFile + 12), "b1\n");
  EXPECT_EQ(records(block, kEulerFile), "c\n");
  EXPECT_EQ(block.size(kOrientationFile), 0u);
  block.clear();
  block.begin_grain(output);
  put(output, kPoleFile, "d\n");
  block.end_grain(output);
  EXPECT_EQ(records(block, kPoleFile), "d\n");
  EXPECT_EQ(block.size(kPoleFile + 12), 0u);
}

TEST(RecordBlockDeathTest, AGrainPastItsRoomStopsTheProgram) {
  if (!kRecordRoomChecked) GTEST_SKIP() << "the room is checked in Debug and sanitizer builds";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RecordBlock block(room_of(4, 3), 3);
  GrainOutput output;
  block.begin_grain(output);
  put(output, kEulerFile + 5, "xy\n");  // the whole room
  block.end_grain(output);
  block.begin_grain(output);
  put(output, kEulerFile + 5, "xyz\n");  // one past it, still inside the block
  EXPECT_DEATH(block.end_grain(output), "file 18, room for 3");
}

}  // namespace
}  // namespace texpole
