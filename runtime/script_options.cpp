// The script options, read and applied the same way by the three console programs.
#include "runtime/script_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace runtime {
namespace {

constexpr OptionSpec kScriptOptions[] = {
    {"print-answers", "", "write the answer file of the named parameters (with notes) and exit"},
    {"answers", "FILE", "read the answers from FILE instead of standard input"},
    {"quiet", "", "leave the prompts and menus out of standard output (not the report)"},
    {"strict", "", "end the run at the first refused answer (status 2) instead of a note"},
    {"output-dir", "DIR", "write the files into DIR (created if missing; its parent must exist)"},
};

}  // namespace

std::vector<OptionSpec> with_script_options(std::span<const OptionSpec> own) {
  std::vector<OptionSpec> options(own.begin(), own.end());
  options.insert(options.end(), std::begin(kScriptOptions), std::end(kScriptOptions));
  return options;
}

ScriptOptions read_script_options(const Arguments& arguments, bool named) {
  ScriptOptions options;
  options.printAnswers = arguments.has("print-answers");
  options.answersFile = arguments.value("answers");
  options.quiet = arguments.has("quiet");
  options.strict = arguments.has("strict");
  options.outputDir = arguments.value("output-dir");
  if (options.answersFile && named) {
    throw UsageError{"--answers FILE is not given with named parameters: they are the answers"};
  }
  // Both options get this far only when no parameter is named, since the check above has already
  // refused that mix.
  if (options.answersFile && options.printAnswers) {
    throw UsageError{"--print-answers writes the answers of named parameters, not of --answers"};
  }
  // An empty folder name would make first_taken_name build "/STRAIN-CUBE.TXT" and look in the root
  // folder.
  if (options.outputDir && options.outputDir->empty()) {
    throw UsageError{"--output-dir needs a folder name"};
  }
  return options;
}

bool print_answers(Console& console, const ScriptOptions& options,
                   const std::optional<std::string>& namedAnswers) {
  if (!options.printAnswers) return false;
  // namedAnswers is read without a test, so a caller must fill it whenever printAnswers is set;
  // strainsweep's read_options does its part by building named answers even for a bare
  // --print-answers.
  console.out().write_records(namedAnswers->data(), namedAnswers->size());
  return true;
}

namespace {

void enter_output_dir(const std::string& dir) {
  // mkdir makes a single level, so for "a/b" the folder "a" must exist. EEXIST passes because a
  // folder already there is reused; a plain file of that name also gives EEXIST and is then
  // refused by chdir below.
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    throw UsageError{"--output-dir " + dir + ": cannot create the folder (" + std::strerror(errno) +
                     "; its parent must exist)"};
  }
  if (::chdir(dir.c_str()) != 0) {
    throw UsageError{"--output-dir " + dir + ": not a folder that can be entered (" +
                     std::strerror(errno) + ")"};
  }
}

}  // namespace

void begin_answers(Console& console, const ScriptOptions& options,
                   const std::optional<std::string>& namedAnswers) {
  if (options.answersFile) {
    std::ifstream in(*options.answersFile, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
      throw InputFileError{"--answers " + *options.answersFile + ": cannot read the file"};
    }
    console.take_answers_from(text.str());
  } else if (namedAnswers) {
    console.take_answers_from(*namedAnswers);
  }
  console.set_quiet(options.quiet);
  console.set_strict(options.strict);
  // Last, because chdir moves the whole process: a relative --answers FILE has to be opened from
  // the starting folder, and relative names used afterwards resolve inside DIR.
  if (options.outputDir) enter_output_dir(*options.outputDir);
}

std::optional<std::string> first_taken_name(std::span<const std::string> names,
                                            const std::optional<std::string>& dir) {
  for (const std::string& name : names) {
    // A relative dir counts from the folder the run started in, so the check belongs before
    // begin_answers enters it: with dir "out", a later call would look for
    // out/out/STRAIN-CUBE.TXT.
    const std::string path = dir ? *dir + "/" + name : name;
    struct stat status {};
    // A failed lookup counts as a free name, so a DIR that does not exist yet yields nothing.
    if (::fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return path;
  }
  return std::nullopt;
}

void check_output_folder(Console& console, std::span<const std::string> names, bool known,
                         const ScriptOptions& options) {
  const std::optional<std::string> taken = first_taken_name(names, options.outputDir);
  if (!taken) return;
  const std::string hint = options.outputDir ? "give a fresh --output-dir"
                                             : "run it in a fresh folder or give --output-dir";
  // Named parameters fix the files in advance, so a clash ends the run here. In a dialogue the
  // names are only candidates and the answers may not lead to the taken one, so the run goes on
  // with a note.
  if (known) {
    throw UsageError{*taken + " is in the output folder and this run would create it: " + hint};
  }
  console.note(*taken + (options.outputDir ? " is in the output folder" : " is in this folder") +
               ": the run stops if it comes to create that name (" + hint + ")");
}

}  // namespace runtime
