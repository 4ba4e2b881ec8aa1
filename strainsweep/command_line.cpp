/*
 * Declares the one option strainsweep takes, ties it to the program's help text, and turns the
 * parsed command line into Options.
 */
#include "strainsweep/command_line.h"

namespace strainsweep {
namespace {

constexpr runtime::OptionSpec kOptions[] = {
    {"threads", "N", "compute the grains on N threads (1: one thread; the file is the same)"},
};

}  // namespace

const runtime::ProgramInfo kProgramInfo{
    "strainsweep",
    "Tabulates the true twinning strains of a textured fcc polycrystal against the scatter angle\n"
    "of its grains. The answers of the dialogue are read from standard input, one per line; the\n"
    "strain file is created new in the current folder.\n",
    kOptions};

Options read_options(const runtime::Arguments& arguments) {
  Options options;
  // The accepted range starts at 1, so 0 can only mean that the option was absent; run then picks
  // the default thread count.
  options.threads = arguments.integer("threads", 1, 1024).value_or(0);
  return options;
}

}  // namespace strainsweep
