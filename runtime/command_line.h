// The command line of the suite's programs: a few long options, `--help` and `--version`.
// For the console programs the dialogue itself always comes from standard input; options only
// switch on what goes beyond the dialogue, so a run without any gives exactly the program's
// classic behaviour. twinplot's command line also has words that are not options (the picture
// and its input) and a short form of one option.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/error.h"

namespace runtime {

struct OptionSpec {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // "FILE", "N"; empty for a flag
  std::string_view help;       // one line for --help
  char shortName = 0;          // 'o' for -o, the same option as its long name; 0 for none
  bool repeatable = false;     // may be given more than once, each value kept in order
};

struct ProgramInfo {
  std::string_view name;     // "texpole"
  std::string_view summary;  // what the program does, a few lines for --help
  std::span<const OptionSpec> options;
  // What follows the name in the usage line; empty for the console programs' own,
  // "[OPTION]... < ANSWERS".
  std::string_view usage = {};
  // Whether words that are not options are taken (twinplot); the console programs refuse them.
  bool positionalWords = false;
};

// A command line that is not understood. main prints "<program>: <what>" and a hint on
// standard error and ends with status 2, before any prompt and before any file exists.
struct UsageError : Error {
  using Error::Error;
};

// A file named on the command line that cannot be used: missing, unreadable, or not what it
// must be. main prints "<program>: <what>" on standard error (what names the file, and the line
// when there is one) and ends with status 2. Thrown before the first prompt, when no output
// file exists yet.
struct InputFileError : Error {
  using Error::Error;
};

// A word of the command line as understood: an option with its value, or a word that is not
// an option (empty name, the word as value).
struct GivenWord {
  std::string name;     // the option's long name; empty for a word that is not an option
  std::string value;    // the option's value, or the word itself
  std::string written;  // the option as written, "-o" or "--output"
};

// The options given, in the order given; each at most once.
class Arguments {
 public:
  // Every option and word in command-line order.
  const std::vector<GivenWord>& given() const { return given_; }
  bool has(std::string_view name) const;
  // The value of an option that takes one, if it was given.
  std::optional<std::string> value(std::string_view name) const;
  // The value read as a whole decimal number in [low, high]; UsageError otherwise.
  std::optional<std::int32_t> integer(std::string_view name, std::int32_t low,
                                      std::int32_t high) const;
  bool help = false;
  bool version = false;

 private:
  friend Arguments parse_arguments(const ProgramInfo& info, std::span<const char* const> words,
                                   const std::function<void(const GivenWord&)>& check);
  std::vector<GivenWord> given_;
};

// words are the arguments after the program name: `--name`, `--name VALUE` or `--name=VALUE`
// for the options of info (`-x VALUE` or `-x` for one with a short name), and `--help`,
// `--version` for every program. With info.positionalWords, a word that does not start with
// "-" (or is "-" itself) is kept as a word, and so is every word after "--". Throws UsageError,
// also for an option given twice (in any of its spellings).
// check, if given, sees each word the moment it is understood and may throw UsageError, so
// that the faults of a command line are reported in its order.
Arguments parse_arguments(const ProgramInfo& info, std::span<const char* const> words,
                          const std::function<void(const GivenWord&)>& check = {});

// The text of --help: usage line, summary, options, where the documentation is.
std::string help_text(const ProgramInfo& info);
// The text of --version: "<program> (<suite>) <version>".
std::string version_text(const ProgramInfo& info);

// Each line of text with indent before it, every line ended by '\n': the commands' usage and
// description in a program's summary.
std::string indented(std::string_view text, std::string_view indent);

// The suite's version, from the build's project version.
std::string_view suite_version();

}  // namespace runtime
