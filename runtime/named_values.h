// The values of named parameters read from the command line: a number, a list of numbers or one
// word of a few, each a UsageError that names the option and what it takes when it does not read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/command_line.h"

namespace runtime {

// text as a finite decimal number, all of it (a leading '+' taken, as the dialogue takes it);
// nothing otherwise.
std::optional<double> real_of_text(std::string_view text);

// A finite decimal number, the whole value.
std::optional<double> real_value(const Arguments& arguments, std::string_view name);

// count numbers from low to high, separated by commas.
std::optional<std::vector<double>> real_list(const Arguments& arguments, std::string_view name,
                                             std::size_t low, std::size_t high);

// The index of the value among words.
std::optional<std::size_t> word_value(const Arguments& arguments, std::string_view name,
                                      std::span<const std::string_view> words);

// "a, b or c".
std::string word_list(std::span<const std::string_view> words);

}  // namespace runtime
