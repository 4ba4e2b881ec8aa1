// Reading one numeric answer of the dialogue with the rule for null answers (a lone comma or
// slash): a null answer keeps what the same question was answered the last time it was asked.
// Each names its question as the notes of the answer files do, for a fatal error of the read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/console.h"

namespace dialogue {

// What one question was last answered; empty until it has been answered once. The dialogue
// keeps one of these per question, so that a null answer in a later pass (or after a loop
// back) can fall back on it.
template <class T>
using Remembered = std::optional<T>;

// A question whose answer picks a branch (a menu, the pole family, the variant count): the
// answer, or the remembered one on a null answer. Empty when a null answer finds nothing to
// keep; the caller then treats it as an invalid answer of its own.
std::optional<std::int32_t> read_choice(runtime::Console& console, Remembered<std::int32_t>& last,
                                        std::string_view question);

// A value taken unchecked (a count, an angle, a tensor component, a fraction): the answer,
// or on a null answer the remembered one, or 0 when there is none yet.
std::int32_t read_integer_value(runtime::Console& console, Remembered<std::int32_t>& last,
                                std::string_view question);
double read_real_value(runtime::Console& console, Remembered<double>& last,
                       std::string_view question);

}  // namespace dialogue
