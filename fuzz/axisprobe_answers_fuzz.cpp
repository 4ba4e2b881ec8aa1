// Any bytes as axisprobe's two answers, then a short survey: the program ends normally or
// with a list-input error, and "ALL-DIRECTION.TXT" holds one whole line per direction.
#include <algorithm>
#include <cstdint>
#include <string>

#include "axisprobe/survey.h"
#include "fuzz/fuzz_support.h"
#include "runtime/result_files.h"

namespace {
// Keeps each input's survey short, however large a count the answers give.
constexpr std::int32_t kMostDirections = 4;
}

// Runs before the first input, while the current folder is still the starting one, against which
// relative artifact paths are resolved.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::initialize_work_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Declared first so that it is destroyed last: its destructor empties the folder, and the checks
  // below still need the output file.
  const fuzz::InWorkFolder folder;
  axisprobe::RunSettings settings;
  bool asked = false;
  const fuzz::AnswerRun run = fuzz::run_answers("axisprobe", data, size, [&](runtime::Console& c) {
    axisprobe::ask_settings(c, settings);
    // Reached only when both answers were read without a fatal error; a fatal end after this point
    // fails the check below.
    asked = true;
    // Only the upper side is capped: 50 becomes 4, while 0 or -3 stays and must leave no file.
    settings.directionCount = std::min(settings.directionCount, kMostDirections);
    axisprobe::run_survey(settings, c);
  });
  fuzz::require_answer_end(run, "axisprobe", fuzz::is_answer_error, asked,
                           "the survey itself reads no answer");
  if (asked && settings.directionCount > 0) {
    fuzz::require(fuzz::require_records(std::string(runtime::kDirectionFileName),
                                        runtime::kDirectionRecordWidth) ==
                      static_cast<std::size_t>(settings.directionCount),
                  "one line per direction");
  } else {
    fuzz::require(!fuzz::file_exists(std::string(runtime::kDirectionFileName)),
                  "no file without a direction");
  }
  return 0;
}
