// strainsweep's options. Without any, strainsweep is the classic dialogue and its strain file.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/command_line.h"
#include "runtime/script_options.h"
#include "strainsweep/dialogue.h"

namespace strainsweep {

struct Options {
  std::int32_t threads = 0;  // --threads N; 0: the default for this machine
  // --print-answers, --answers, --quiet, --strict, --output-dir.
  runtime::ScriptOptions script;
  // The answers given by name (--loading, --texture, ...), the others at their defaults; set
  // when any of them is given, or --print-answers.
  std::optional<NamedAnswers> named;
};

extern const runtime::ProgramInfo kProgramInfo;

// Throws runtime::UsageError for a value out of range.
Options read_options(const runtime::Arguments& arguments);

}  // namespace strainsweep
