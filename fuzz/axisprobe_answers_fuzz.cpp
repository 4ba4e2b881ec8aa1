// Any bytes as axisprobe's two answers, then a short survey: the program ends normally or
// with a list-input error, and "ALL-DIRECTION.TXT" holds one whole line per direction.
#include <algorithm>
#include <cstdint>
#include <string>

#include "axisprobe/survey.h"
#include "fuzz/fuzz_support.h"
#include "runtime/program.h"
#include "runtime/result_files.h"

namespace {
// Bounds the work of one input; the cap is applied after the answers are read, so it doesn't
// restrict what may be typed.
constexpr std::int32_t kMostDirections = 4;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::initialize_work_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Declared first so that it is destroyed last: the output file is still there for the checks
  // below, and the next input starts in an empty folder.
  const fuzz::InWorkFolder folder;
  const std::string answers(reinterpret_cast<const char*>(data), size);
  std::string out, err;
  runtime::Console console(answers, &out);
  axisprobe::RunSettings settings;
  // Set once both answers are in, which tells a failure while asking from one during the survey.
  bool asked = false;
  const int status = runtime::run_in_process(
      "axisprobe", console,
      [&](runtime::Console& c) {
        axisprobe::ask_settings(c, settings);
        asked = true;
        // An answer of 1000 becomes 4, while 0 or a negative count passes unchanged and must leave
        // no file.
        settings.directionCount = std::min(settings.directionCount, kMostDirections);
        axisprobe::run_survey(settings, c);
      },
      &err);

  fuzz::require(status == 0 || status == 2, "the program ends normally or with a fatal error");
  if (status == 2) {
    fuzz::require_fatal_report(err, "axisprobe", fuzz::is_answer_error);
    fuzz::require(!asked, "the survey itself reads no answer");
  } else {
    fuzz::require_quiet_end(err, "axisprobe");
  }
  // The count alone is not enough, since a read may fail after it has been set.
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
