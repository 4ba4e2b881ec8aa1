// texevolve's options: named options only, no dialogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/command_line.h"
#include "taylor/loading.h"
#include "taylor/rate_solution.h"
#include "taylor/twin_reorientation.h"
#include "texevolve/texture_input.h"

namespace texevolve {

struct Options {
  TextureRequest texture;
  taylor::Loading loading = taylor::Loading::tension;
  double strain = 0.0;
  std::int32_t steps = 0;  // resolved: the given count, or steps of at most 0.01
  taylor::RateLaw law;
  bool twinning = true;
  taylor::ReorientationRule rule;
  double every = 0.0;                    // 0: no intermediate files
  std::int32_t threads = 0;              // 0: the default for this machine
  std::optional<std::string> outputDir;  // --output-dir DIR: the files go there
};

extern const runtime::ProgramInfo kProgramInfo;

// Throws runtime::UsageError for a missing, conflicting or out-of-range option.
Options read_options(const runtime::Arguments& arguments);

// The largest equivalent strain a run takes.
inline constexpr double kMostStrain = 3.0;
// The default step: at most this much equivalent strain.
inline constexpr double kDefaultStep = 0.01;
// A drawn texture's grains and scatter when not given, those of texpole's named parameters.
inline constexpr std::int32_t kDefaultCount = 1000;
inline constexpr double kDefaultScatterDeg = 10.0;

}  // namespace texevolve
