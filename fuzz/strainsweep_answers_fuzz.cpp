// Any bytes as strainsweep's answers, through the dialogue and, after a final "Y", a short
// sweep: the program ends normally, with a list-input error, or because a strain file it
// closed on a restart is chosen again; every strain file holds whole rows.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/channel.h"
#include "runtime/result_files.h"
#include "strainsweep/dialogue.h"
#include "strainsweep/sweep.h"

namespace {

// Rows and grains per row kept small, so that one input stays quick.
constexpr std::int32_t kMostSteps = 3;
constexpr std::int32_t kMostGrains = 3;

bool is_strainsweep_error(std::string_view what) {
  return fuzz::is_answer_error(what) || what == "open: 'new' file exists";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::initialize_work_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InWorkFolder folder;
  bool ran = false;
  strainsweep::RunSettings settings;
  std::string strainFileName;
  const fuzz::AnswerRun run =
      fuzz::run_answers("strainsweep", data, size, [&](runtime::Console& c) {
        runtime::Channel strainFile;
        if (strainsweep::run_dialogue(c, settings, strainFile)) {
          settings.stepCount = std::min(settings.stepCount, kMostSteps);
          settings.grainCount = std::min(settings.grainCount, kMostGrains);
          ran = true;
          strainFileName = strainFile.name();
          strainsweep::run_sweep(settings, strainFile);
        }
        if (strainFile.is_open()) strainFile.close();
      });
  fuzz::require_answer_end(run, "strainsweep", is_strainsweep_error, ran,
                           "the sweep itself reads no answer and opens no file");
  // Strain files of earlier passes stay empty; the sweep's own has one row per step.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    const std::size_t rows = fuzz::require_records(name, runtime::kStrainRowWidth);
    if (ran && run.status == 0 && name == strainFileName) {
      fuzz::require(rows == static_cast<std::size_t>(std::max(settings.stepCount, 0)),
                    "the strain file has one row per step");
    } else {
      fuzz::require(rows == 0, "a strain file the sweep did not write is empty");
    }
  }
  return 0;
}
