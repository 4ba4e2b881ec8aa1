// axisprobe's options: the named parameters of its two questions (--count, --loading) and the
// script options. Without any, axisprobe is the classic dialogue and its point cloud.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/command_line.h"
#include "runtime/script_options.h"

namespace axisprobe {

// The answers given by name; the defaults are those --help lists.
struct NamedAnswers {
  std::int32_t directionCount = 1000;
  std::int32_t sense = 1;  // 1 tension, -1 compression
};

struct Options {
  runtime::ScriptOptions script;
  std::optional<NamedAnswers> named;  // set when --count or --loading is given, or --print-answers
};

extern const runtime::ProgramInfo kProgramInfo;

// Throws runtime::UsageError for a value out of range.
Options read_options(const runtime::Arguments& arguments);

// The answer file of the named answers, with a note on each line.
std::string answer_file(const NamedAnswers& named);

}  // namespace axisprobe
