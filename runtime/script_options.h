// The options that make a run of texpole, strainsweep or axisprobe fit for a script, the same
// in all three: where the answers come from, what the console shows, how a refused answer
// ends, and the folder of the files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/command_line.h"
#include "runtime/console.h"

namespace runtime {

struct ScriptOptions {
  bool printAnswers = false;               // --print-answers: write the answer file and exit
  std::optional<std::string> answersFile;  // --answers FILE
  bool quiet = false;                      // --quiet: no prompts or menus on standard output
  bool strict = false;                     // --strict: a refused answer ends the run
  std::optional<std::string> outputDir;    // --output-dir DIR
};

// A program's own options followed by the rows of the script options.
std::vector<OptionSpec> with_script_options(std::span<const OptionSpec> own);

// named: whether the answers are given by name, which --answers FILE is not given with.
ScriptOptions read_script_options(const Arguments& arguments, bool named);

// --print-answers: writes the answer file of the named parameters on standard output and returns
// true (the program then ends); false without it.
bool print_answers(Console& console, const ScriptOptions& options,
                   const std::optional<std::string>& namedAnswers);

// After the input files are read, before the first question: the answers from --answers FILE
// (read whole; a file that cannot be read is an InputFileError) or from the text built of named
// parameters, --quiet and --strict set on the console, and --output-dir DIR entered: DIR is
// created if it is missing (its parent must exist; a UsageError otherwise) and becomes the
// current folder, so that every file of the run goes there.
void begin_answers(Console& console, const ScriptOptions& options,
                   const std::optional<std::string>& namedAnswers);

// The first of names that the folder holds (a file, a folder, a link, dangling or not), as a
// path: dir/name, or name alone for the current folder (no dir).
std::optional<std::string> first_taken_name(std::span<const std::string> names,
                                            const std::optional<std::string>& dir);

// The output folder (options.outputDir, or the current one) is checked before the input files
// are read and before the first question. known: the names are those the run will create (named
// parameters), and a taken one is a UsageError; otherwise they are those it may create, and a
// taken one gets a note on the console.
void check_output_folder(Console& console, std::span<const std::string> names, bool known,
                         const ScriptOptions& options);

}  // namespace runtime
