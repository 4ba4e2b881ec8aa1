/*
 * Turns the parsed command line into the Options of a run and throws runtime::UsageError for what
 * does not fit. read_options settles the source of the texture first, then loading, strain and
 * steps, then the twinning law, and last the intermediate files, threads and folder; the first
 * misfit in that order is the one reported. Decimal values go through real_option and ptr_option,
 * which accept a text only when std::from_chars uses all of it.
 */
#include "texevolve/command_line.h"

#include <charconv>
#include <cmath>

#include "kernel/uniform_draw.h"
#include "maps/grain_read_options.h"

namespace texevolve {
namespace {

// The ranges and defaults in these texts are written out by hand: a change to kMostStrain,
// kDefaultStep, kDefaultCount, kDefaultScatterDeg or a fallback in read_options has to be repeated
// here.
constexpr runtime::OptionSpec kOptions[] = {
    {"grains", "FILE", "start from the orientations of FILE (list, ORIENTATIONS.TXT, .ang, .ctf)"},
    {"phase", "NAME|NUMBER", "with --grains: the map phase to take (an m-3m phase)"},
    {"min-ci", "X", "with --grains: leave out the .ang points of confidence index below X"},
    {"columns", "A,B,C[,W]",
     "with --grains: a table's phi1, Phi, phi2 [, weight] columns, numbers or names"},
    {"radians", "", "with --grains: the angles of the list or table are radians"},
    {"rd", "AXIS", "with --grains: the file's axis (x, y, z, -x, -y, -z) that is RD (default x)"},
    {"nd", "AXIS", "with --grains: the file's axis that is ND (default z); TD = ND x RD"},
    {"random", "N", "start from a random texture of N grains"},
    {"texture", "NAME", "start from a drawn texture (random, cube, goss, brass, copper, ...)"},
    {"scatter", "DEG", "with --texture: scatter the grains by at most DEG degrees (default 10)"},
    {"count", "N", "with --texture: the number of grains (default 1000)"},
    {"seed", "S", "draw the grains from the stream of seed S (0 to 2147483647; default 5489)"},
    {"loading", "KIND", "tension (default), compression (along RD), plane-strain, shear"},
    {"strain", "E", "the von Mises equivalent strain to reach (0 to 3)"},
    {"steps", "N", "the number of steps (default: steps of at most 0.01)"},
    {"rate-exponent", "n", "the rate sensitivity exponent of every system (default 20)"},
    {"twin-ratio", "r", "critical stress of twinning over that of slip (default 1)"},
    {"no-twinning", "", "slip only"},
    {"ptr", "A1,A2", "the twin reorientation threshold A1 + A2 Vr/Va (default 0.25,0.25)"},
    {"every", "E", "also write ORIENTATIONS.TXT into strain-X/ at every multiple X of E"},
    {"threads", "N", "compute the grains on N threads (the files are the same)"},
    {"output-dir", "DIR", "write the files into DIR (created if missing; its parent must exist)"},
};

// Both bounds are allowed values, and the fallback is returned without a range check. As
// std::from_chars takes no leading blank or plus sign, "+1" is refused, and so is "0.5x", where
// reading stops before the end.
double real_option(const runtime::Arguments& arguments, std::string_view name, double low,
                   double high, double fallback) {
  const std::optional<std::string> text = arguments.value(name);
  if (!text) return fallback;
  double value = 0.0;
  const char* end = text->data() + text->size();
  const auto [at, ec] = std::from_chars(text->data(), end, value);
  // std::from_chars also reads "nan", which is neither below low nor above high, so the range
  // tests alone would let it through.
  if (ec != std::errc() || at != end || !std::isfinite(value) || value < low || value > high) {
    char range[96];
    std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
    throw runtime::UsageError{"--" + std::string(name) + " takes " + range + ", not '" + *text +
                              "'"};
  }
  return value;
}

// Splits at the first comma: in "0.25,0.5" it is at index 4, so the numbers are characters 0 to 3
// and 5 to the end. A third number is refused, since reading the second stops at the next comma.
// Without --ptr the rule keeps its own defaults.
taylor::ReorientationRule ptr_option(const runtime::Arguments& arguments) {
  taylor::ReorientationRule rule;
  const std::optional<std::string> text = arguments.value("ptr");
  if (!text) return rule;
  const std::size_t comma = text->find(',');
  double values[2] = {0.0, 0.0};
  bool read = comma != std::string::npos;
  // Without a comma the loop does not run, so comma + 1 is never formed from npos.
  for (int k = 0; k < 2 && read; ++k) {
    const char* begin = text->data() + (k == 0 ? 0 : comma + 1);
    const char* end = text->data() + (k == 0 ? comma : text->size());
    const auto [at, ec] = std::from_chars(begin, end, values[k]);
    read = ec == std::errc() && at == end && std::isfinite(values[k]) && values[k] >= 0.0 &&
           values[k] <= 1.0;
  }
  if (!read) {
    throw runtime::UsageError{"--ptr takes A1,A2, two numbers from 0 to 1, not '" + *text + "'"};
  }
  rule.a1 = values[0];
  rule.a2 = values[1];
  return rule;
}

}  // namespace

// A const at namespace scope is local to its file unless declared extern; the declaration in the
// header gives this one external linkage.
const runtime::ProgramInfo kProgramInfo{
    "texevolve",
    "Evolves the texture of an fcc polycrystal by slip and twinning to a given strain: the\n"
    "rate-sensitive full-constraints Taylor model with {111}<110> slip and {111}<112> twinning\n"
    "and the predominant twin reorientation, in tension, compression, rolling or shear. Writes\n"
    "ORIENTATIONS.TXT (every grain at the final strain) and EVOLUTION.TXT (the aggregate per\n"
    "step), new, in the current folder (or in --output-dir DIR).\n",
    kOptions, "[OPTION]..."};

Options read_options(const runtime::Arguments& arguments) {
  Options options;
  TextureRequest& texture = options.texture;
  texture.grainFile = arguments.value("grains");
  texture.reading = maps::read_grain_read_options(arguments, texture.grainFile.has_value());
  texture.randomCount = arguments.integer("random", 1, 2147483647);
  texture.textureName = arguments.value("texture");
  const int sources =
      (texture.grainFile ? 1 : 0) + (texture.randomCount ? 1 : 0) + (texture.textureName ? 1 : 0);
  if (sources != 1) {
    throw runtime::UsageError{sources == 0
                                  ? "give the texture: --grains FILE, --random N or --texture NAME"
                                  : "give one texture: --grains, --random or --texture"};
  }
  if (texture.textureName) {
    if (!is_texture_name(*texture.textureName)) {
      throw runtime::UsageError{"--texture takes one of " + texture_names() + ", not '" +
                                *texture.textureName + "'"};
    }
    texture.count = arguments.integer("count", 1, 2147483647).value_or(kDefaultCount);
    texture.scatterDeg = real_option(arguments, "scatter", 0.0, 180.0, kDefaultScatterDeg);
  } else {
    // Only a named texture uses these two, so with another source they are refused rather than
    // silently ignored.
    for (const std::string_view name : {"count", "scatter"}) {
      if (arguments.has(name)) {
        throw runtime::UsageError{"--" + std::string(name) + " is an option of --texture NAME"};
      }
    }
  }
  if (texture.grainFile && arguments.has("seed")) {
    throw runtime::UsageError{"--seed is an option of a drawn texture, not of --grains"};
  }
  texture.seed = static_cast<std::uint32_t>(
      arguments.integer("seed", 0, 2147483647).value_or(kernel::kDefaultDrawSeed));

  if (const std::optional<std::string> loading = arguments.value("loading")) {
    const std::optional<taylor::Loading> kind = taylor::loading_of_name(*loading);
    if (!kind) {
      throw runtime::UsageError{
          "--loading takes tension, compression, plane-strain or shear, not '" + *loading + "'"};
    }
    options.loading = *kind;
  }
  if (!arguments.has("strain")) throw runtime::UsageError{"give the strain: --strain E"};
  options.strain = real_option(arguments, "strain", 0.0, kMostStrain, 0.0);
  // The 1e-9 absorbs rounding in the division: 0.07 / 0.01 comes out just above 7 and would
  // otherwise give 8 steps. A strain of 0.025 gives 2.5, hence 3 steps.
  const std::int32_t fewest =
      static_cast<std::int32_t>(std::ceil(options.strain / kDefaultStep - 1e-9));
  options.steps = arguments.integer("steps", 1, 1000000).value_or(fewest);
  // Overrides even a given --steps; evolve then makes a single pass that reports the rates of the
  // starting state and moves no grain.
  if (options.strain == 0.0) options.steps = 0;
  options.law.exponent = real_option(arguments, "rate-exponent", 1.0, 200.0, 20.0);
  options.twinning = !arguments.has("no-twinning");
  // Checked before both are read, so under --no-twinning the ratio and the rule hold their
  // defaults.
  if (!options.twinning && (arguments.has("twin-ratio") || arguments.has("ptr"))) {
    throw runtime::UsageError{"--no-twinning takes neither --twin-ratio nor --ptr"};
  }
  options.law.twinRatio = real_option(arguments, "twin-ratio", 0.01, 100.0, 1.0);
  options.rule = ptr_option(arguments);
  options.every = real_option(arguments, "every", 0.0, kMostStrain, 0.0);
  // real_option lets its lower bound through, but 0 in Options means no intermediate files, so an
  // explicit 0 is refused here.
  if (arguments.has("every") && !(options.every > 0.0)) {
    throw runtime::UsageError{"--every takes a strain above 0"};
  }
  // 0 is outside the accepted range, which leaves it free to mean that no count was given.
  options.threads = arguments.integer("threads", 1, 1024).value_or(0);
  options.outputDir = arguments.value("output-dir");
  if (options.outputDir && options.outputDir->empty()) {
    throw runtime::UsageError{"--output-dir needs a folder name"};
  }
  return options;
}

}  // namespace texevolve
