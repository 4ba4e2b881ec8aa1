// The command line of the console programs: a few long options, `--help` and `--version`.
// The dialogue itself always comes from standard input; options only switch on what goes
// beyond the dialogue, so a run without any gives exactly the program's classic behaviour.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct OptionSpec {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // "FILE", "N"; empty for a flag
  std::string_view help;       // one line for --help
};

struct ProgramInfo {
  std::string_view name;     // "texpole"
  std::string_view summary;  // what the program does, a few lines for --help
  std::span<const OptionSpec> options;
  // What follows the name in the usage line; empty for the console programs' own,
  // "[OPTION]... < ANSWERS".
  std::string_view usage = {};
};

// A command line that is not understood. main prints "<program>: <what>" and a hint on
// standard error and ends with status 2, before any prompt and before any file exists.
struct UsageError {
  std::string what;
};

// A file named on the command line that cannot be used: missing, unreadable, or not what it
// must be. main prints "<program>: <what>" on standard error (what names the file, and the line
// when there is one) and ends with status 2. Thrown before the first prompt, when no output
// file exists yet.
struct InputFileError {
  std::string what;
};

// The options given, in the order given; a repeated option keeps its last value.
class Arguments {
 public:
  bool has(std::string_view name) const;
  // The value of an option that takes one, if it was given.
  std::optional<std::string> value(std::string_view name) const;
  // The value read as a whole decimal number in [low, high]; UsageError otherwise.
  std::optional<std::int32_t> integer(std::string_view name, std::int32_t low,
                                      std::int32_t high) const;
  bool help = false;
  bool version = false;

 private:
  friend Arguments parse_arguments(const ProgramInfo& info, std::span<const char* const> words);
  std::vector<std::pair<std::string, std::string>> given_;
};

// words are the arguments after the program name: `--name`, `--name VALUE` or `--name=VALUE`
// for the options of info, and `--help`, `--version` for every program. Throws UsageError.
Arguments parse_arguments(const ProgramInfo& info, std::span<const char* const> words);

// The text of --help: usage line, summary, options, where the documentation is.
std::string help_text(const ProgramInfo& info);
// The text of --version: "<program> (<suite>) <version>".
std::string version_text(const ProgramInfo& info);

// The suite's version, from the build's project version.
std::string_view suite_version();

}  // namespace runtime
