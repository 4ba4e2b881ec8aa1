// Any bytes as texpole's answers, through the dialogue and, after a final "Y", a short run of
// the grain loop: the program ends normally or with a list-input error, and after a normal
// end the 26 files hold whole records, as many as the grains asked for.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "kernel/pole_figure.h"
#include "runtime/result_files.h"
#include "texpole/dialogue.h"
#include "texpole/grain_loop.h"

namespace {
// Enough grains for the first grain and the scattered ones, few enough for a quick input.
constexpr std::int32_t kMostGrains = 3;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::initialize_work_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InWorkFolder folder;
  bool ran = false;
  texpole::RunSettings settings;
  const fuzz::AnswerRun run = fuzz::run_answers("texpole", data, size, [&](runtime::Console& c) {
    if (!texpole::run_dialogue(c, settings)) return;
    settings.grainCount = std::min(settings.grainCount, kMostGrains);
    ran = true;
    texpole::run_grain_loop(settings, c);
  });
  fuzz::require_answer_end(run, "texpole", fuzz::is_answer_error, ran,
                           "the run itself reads no answer");
  if (ran && run.status == 0) {
    const std::size_t poles = kernel::pole_family(settings.poleFamily).size();
    const std::size_t grains = static_cast<std::size_t>(std::max(settings.grainCount, 0));
    for (int n = 0; n <= runtime::kTwinVariantCount; ++n) {
      fuzz::require(fuzz::require_records(runtime::pole_file_name(settings.poleFamily, n),
                                          runtime::kPoleRecordWidth) == grains * poles,
                    "a pole-figure file has one record per grain and pole");
      fuzz::require(
          fuzz::require_records(runtime::euler_file_name(n), runtime::kEulerRecordWidth) <= grains,
          "an Euler-angle file has at most one record per grain");
    }
    fuzz::require(run.out.find("the total elongation for the polycrystal is:") != std::string::npos,
                  "the run ends with the polycrystal report");
  } else {
    fuzz::require(!fuzz::file_exists(runtime::euler_file_name(0)),
                  "no file before the final answer");
  }
  return 0;
}
