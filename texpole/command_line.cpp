#include "texpole/command_line.h"

namespace texpole {
namespace {

constexpr runtime::OptionSpec kOptions[] = {
    {"orientations", "", "also write ORIENTATIONS.TXT: every grain and twin variant, Bunge angles"},
    {"grains", "FILE", "twin the orientations listed in FILE instead of drawing a texture"},
    {"threads", "N", "compute the grains on N threads (1: one thread; the files are the same)"},
    {"ties", "RULE", "tied driving forces: rank (the rank order decides) or share (they share)"},
    {"seed", "N", "draw the grains from the stream of seed N (0 to 2147483647; default 5489)"},
};

}  // namespace

const runtime::ProgramInfo kProgramInfo{
    "texpole",
    "Predicts the texture that deformation twinning gives an fcc polycrystal: pole figures and\n"
    "Euler angles of every grain and of its twelve twin variants, and the polycrystal's strain.\n"
    "The answers of the dialogue are read from standard input, one per line; the files are\n"
    "created new in the current folder.\n",
    kOptions};

Options read_options(const runtime::Arguments& arguments) {
  Options options;
  options.orientations = arguments.has("orientations");
  options.grainList = arguments.value("grains");
  options.threads = arguments.integer("threads", 1, 1024).value_or(0);
  if (const std::optional<std::string> ties = arguments.value("ties")) {
    if (*ties == "share") {
      options.ties = twinning::TieRule::Share;
    } else if (*ties != "rank") {
      throw runtime::UsageError{"--ties takes rank or share, not '" + *ties + "'"};
    }
  }
  if (const std::optional<std::int32_t> seed = arguments.integer("seed", 0, 2147483647)) {
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  return options;
}

}  // namespace texpole
