// Any bytes as the file of `texpole --grains`: an orientation list, an .ang or .ctf map or a
// column table, read with options the first two bytes choose. The reading ends with grains or
// with a message naming the file (never a crash, a hang or undefined behaviour); the grains are
// finite with positive finite weights, their sum the one in file order, the summary line counts
// them; and the same bytes read on three threads in small pieces give the same grains, notes and
// message; where the file has map positions, its points read with them count the same grains,
// with the same bits and notes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "maps/grain_list.h"
#include "maps/list_source.h"
#include "maps/point_map.h"
#include "runtime/command_line.h"

namespace {

struct Outcome {
  maps::GrainReading reading;
  std::string error;  // "file: ..." or "usage: ..."
};

Outcome read(std::string_view text, const maps::GrainReadOptions& options, std::size_t piece) {
  Outcome outcome;
  maps::TextSource source(text, piece);
  try {
    outcome.reading = maps::read_grains(source, "FILE", options);
  } catch (const runtime::InputFileError& error) {
    fuzz::require(error.message().starts_with("FILE:") || error.message().starts_with("FILE "),
                  "a fault of the file names the file");
    outcome.error = "file: " + error.message();
  } catch (const runtime::UsageError& error) {
    outcome.error = "usage: " + error.message();
  }
  return outcome;
}

}  // namespace

// Byte 0: bit 0 --radians, bit 1 --min-ci 0.5, bit 2 --phase 1, bit 3 --columns 1,2,3 (with
// bit 4: --columns by name phi1,Phi,phi2,w), bits 5-7 the frame (--rd, --nd pairs). Byte 1: the
// piece size of the second reading. The rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned plan = data[0];
  const std::size_t piece = 1 + data[1] * 7u;
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  maps::GrainReadOptions options;
  options.radians = (plan & 1) != 0;
  if ((plan & 2) != 0) options.minCi = 0.5;
  if ((plan & 4) != 0) options.phase = "1";
  if ((plan & 8) != 0) {
    options.columns = (plan & 16) != 0 ? std::vector<std::string>{"phi1", "Phi", "phi2", "w"}
                                       : std::vector<std::string>{"1", "2", "3"};
  }
  static const char* const kFrames[][2] = {{"x", "z"},  {"y", "z"},  {"-x", "z"}, {"z", "x"},
                                           {"y", "-x"}, {"-z", "y"}, {"x", "-y"}, {"-y", "-z"}};
  const auto& frame = kFrames[(plan >> 5) & 7];
  options.frame.rd = *maps::parse_signed_axis(frame[0]);
  options.frame.nd = *maps::parse_signed_axis(frame[1]);

  const Outcome whole = read(text, options, static_cast<std::size_t>(-1));
  maps::GrainReadOptions threaded = options;
  threaded.threads = 3;
  const Outcome pieces = read(text, threaded, piece);
  fuzz::require(whole.error == pieces.error, "the same fault however the file is read");
  fuzz::require(whole.reading.notes == pieces.reading.notes, "the same notes however it is read");
  const maps::GrainList& list = whole.reading.list;
  fuzz::require(list.grains.size() == pieces.reading.list.grains.size(),
                "the same grains however it is read");
  if (!list.grains.empty()) {
    fuzz::require(std::memcmp(list.grains.data(), pieces.reading.list.grains.data(),
                              list.grains.size() * sizeof(maps::ListedGrain)) == 0,
                  "the same bits of every grain however it is read");
  }
  if (!whole.error.empty()) return 0;

  fuzz::require(!list.grains.empty(), "a list that is read has a grain");
  double sum = 0.0;
  for (const maps::ListedGrain& grain : list.grains) {
    fuzz::require(std::isfinite(grain.angles.phi1) && std::isfinite(grain.angles.Phi) &&
                      std::isfinite(grain.angles.phi2),
                  "every angle is finite");
    fuzz::require(std::isfinite(grain.weight) && grain.weight > 0.0, "every weight is positive");
  }
  for (std::size_t i = 0; i < list.grains.size(); ++i) sum = sum + maps::scaled_weight(list, i);
  fuzz::require(sum == list.scaledWeightSum && std::isfinite(sum) && sum >= 1.0,
                "the weights sum in file order at the list's scale");
  // A summary line says how many were used.
  const std::string used = ", " + std::to_string(list.grains.size()) + " used";
  for (const std::string& note : whole.reading.notes) {
    if (note.starts_with("warning: ")) continue;
    fuzz::require(note.starts_with("FILE: ") && note.find(used) != std::string::npos,
                  "the summary line counts the grains used");
  }

  // The points of a map with their positions: the grains are the points that count.
  try {
    maps::TextSource source(text, piece);
    const maps::PointMap map = maps::read_point_map(source, "FILE", threaded);
    fuzz::require(map.notes == whole.reading.notes, "a point map has the notes of its grains");
    std::size_t next = 0;
    for (const maps::MapPoint& point : map.points) {
      if (!point.counts) continue;
      fuzz::require(
          next < list.grains.size() &&
              std::memcmp(&point.angles, &list.grains[next].angles, sizeof point.angles) == 0,
          "the points that count are the grains, in order");
      ++next;
    }
    fuzz::require(next == list.grains.size(), "every grain is a point that counts");
    fuzz::require(map.xStep >= 0.0 && map.yStep >= 0.0, "a map's steps are not negative");
  } catch (const runtime::UsageError& error) {
    fuzz::require(error.message().starts_with("FILE holds no map positions"),
                  "a file read for its grains is refused for its points only for want of them");
  } catch (const runtime::InputFileError& error) {
    // A .ctf's X and Y are read only for its points.
    fuzz::require(error.message().starts_with("FILE:"), "a fault of a point names its line");
  }
  return 0;
}
