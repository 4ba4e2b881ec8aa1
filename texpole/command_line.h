// texpole's options. Without any, texpole is the classic dialogue and its 26 files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kernel/uniform_draw.h"
#include "maps/grain_list.h"
#include "runtime/command_line.h"
#include "runtime/script_options.h"
#include "texpole/dialogue.h"
#include "twinning/tie_share.h"

namespace texpole {

struct Options {
  bool orientations = false;             // also write ORIENTATIONS.TXT
  bool classicFiles = true;              // false: --orientations-only
  std::optional<std::string> grainList;  // --grains FILE: the grains of a measured texture
  std::int32_t threads = 0;              // --threads N; 0: the default for this machine
  // --ties rank|share: how tied driving forces give the fractions (twinning/tie_share.h).
  twinning::TieRule ties = twinning::TieRule::Rank;
  std::uint32_t seed = kernel::kDefaultDrawSeed;  // --seed N: the stream the grains are drawn from
  // How --grains reads its file: --phase, --min-ci, --columns, --radians, --rd, --nd (threads
  // are set by the run).
  maps::GrainReadOptions reading;
  // --print-answers, --answers, --quiet, --strict, --output-dir.
  runtime::ScriptOptions script;
  // The answers given by name (--loading, --texture, ...), the others at their defaults; set
  // when any of them is given, or --print-answers.
  std::optional<NamedAnswers> named;
};

extern const runtime::ProgramInfo kProgramInfo;

// Throws runtime::UsageError for a value out of range.
Options read_options(const runtime::Arguments& arguments);

}  // namespace texpole
