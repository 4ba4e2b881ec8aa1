// The run: every output name is checked first, then the texture is made or read, the steps run,
// and the files are written whole at the end (the strain-X/ folders as their strains pass).
#include "texevolve/program.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/chunk_pipeline.h"
#include "runtime/command_line.h"
#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"
#include "runtime/result_files.h"
#include "runtime/script_options.h"
#include "texevolve/evolution.h"
#include "texevolve/result_writing.h"
#include "texevolve/texture_input.h"

namespace texevolve {
namespace {

// The lines of the run before and after the strain reached (which the strain-X/ files change).
struct RunLines {
  // Ends where the strain line belongs; with_strain puts that line in between.
  std::string before;
  std::string after;
  // The strain line goes between the two halves, so the header of a folder at strain 0.1 and the
  // final header differ in that line alone and keep the same order of keys.
  std::string with_strain(double strain) const {
    return before + run_line("strain", run_number(strain)) + after;
  }
};

// Needs the texture already made or read, since its own lines and its number of grains go into the
// second half. A slip-only run says "twinning = off" and leaves out the twin ratio and the two ptr
// numbers.
RunLines run_lines(const Options& options, const StartingTexture& texture) {
  RunLines lines;
  lines.before =
      run_line("version", std::string(runtime::suite_version())) +
      run_line("model", "taylor full constraints, rate-sensitive") +
      run_line(runtime::kRunLoadingKey, std::string(taylor::loading_name(options.loading)));
  lines.after = run_line("steps", std::to_string(options.steps)) +
                run_line("rate-exponent", run_number(options.law.exponent));
  if (options.twinning) {
    lines.after += run_line("twinning", "on") +
                   run_line("twin-ratio", run_number(options.law.twinRatio)) +
                   run_line("ptr", run_number(options.rule.a1) + "," + run_number(options.rule.a2));
  } else {
    lines.after += run_line("twinning", "off");
  }
  lines.after += texture.runLines;
  lines.after += run_line(runtime::kRunGrainsKey, std::to_string(texture.grains.size()));
  lines.after += run_line(runtime::kRunPartsKey, "1");
  return lines;
}

// The folders of --every: the step each is written at and its name.
struct Snapshot {
  std::int32_t step = 0;
  double strain = 0.0;
  std::string folder;
};

std::vector<Snapshot> snapshots(const Options& options) {
  std::vector<Snapshot> list;
  // Without a positive --every there are no folders; leaving at zero steps also keeps the next
  // line from dividing by zero.
  if (!(options.every > 0.0) || options.steps == 0) return list;
  const double dt = options.strain / options.steps;
  // The small allowance keeps the last multiple when rounding lifts it over the final strain: 3 *
  // 0.1 is 0.30000000000000004 in doubles, above 0.3, and would otherwise be dropped.
  for (int m = 1; m * options.every <= options.strain * (1.0 + 1e-12); ++m) {
    const double strain = m * options.every;
    const double place = strain / dt;
    const double step = std::round(place);
    // The quotient carries rounding error, so it is held against the nearest whole number within a
    // millionth of a step instead of being tested for equality.
    if (std::fabs(place - step) > 1e-6) {
      throw runtime::UsageError{"--every " + run_number(options.every) +
                                " is not a whole number of steps of " + run_number(dt)};
    }
    char name[48];
    std::snprintf(name, sizeof name, "strain-%.6g", strain);
    list.push_back({static_cast<std::int32_t>(step), strain, name});
  }
  return list;
}

std::string row_summary(const EvolutionRow& row) {
  char text[200];
  std::snprintf(text, sizeof text,
                "strain %.4f  M %.4f  slip %.4f  twin %.4f  twin fraction %.4f  reoriented %.4f",
                row.strain, row.taylorFactor, row.slipShare, row.twinShare, row.twinFraction,
                row.reorientedFraction);
  return text;
}

}  // namespace

void run(runtime::Console& console, const Options& options) {
  const int threads =
      options.threads != 0 ? options.threads : runtime::default_threads(kDefaultThreadCap);
  // Worked out before the texture is touched: an --every that does not fit ends the run at once,
  // and the folder names are needed for the check below.
  const std::vector<Snapshot> folders = snapshots(options);
  std::vector<std::string> names = {std::string(runtime::kOrientationFileName),
                                    std::string(runtime::kEvolutionFileName)};
  for (const Snapshot& snapshot : folders) names.push_back(snapshot.folder);
  // The check is given the output folder because the run has not entered it yet. The two result
  // files appear only after the last step, so a clash of names found then would cost the whole
  // computation.
  if (const std::optional<std::string> taken =
          runtime::first_taken_name(names, options.outputDir)) {
    throw runtime::UsageError{*taken + " exists: run texevolve in a fresh folder"};
  }

  // The texture is read from where the command was given, then the run goes to its folder.
  TextureRequest request = options.texture;
  request.threads = threads;
  StartingTexture texture = starting_texture(request);
  for (const std::string& note : texture.notes) console.note(note);
  if (options.outputDir) runtime::enter_output_dir(*options.outputDir);
  const RunLines lines = run_lines(options, texture);

  EvolutionSettings settings;
  settings.model.law = options.law;
  settings.model.twinning = options.twinning;
  settings.model.loading = taylor::velocity_gradient(options.loading);
  settings.rule = options.rule;
  settings.strain = options.strain;
  settings.steps = options.steps;
  settings.threads = threads;

  char heading[160];
  std::snprintf(heading, sizeof heading, "%zu grains, %s to %s in %d steps, %s",
                texture.grains.size(), std::string(taylor::loading_name(options.loading)).c_str(),
                run_number(options.strain).c_str(), options.steps,
                options.twinning ? "slip and twinning" : "slip only");
  console.say(heading);
  console.out().flush();

  std::vector<EvolutionRow> rows;
  int lastTenth = 0;
  std::size_t nextFolder = 0;
  try {
    evolve(
        settings, texture.grains, texture.weights,
        [&](const EvolutionRow& row) {
          rows.push_back(row);
          // Integer division gives the tenth of the run reached. With 25 steps, step 2 gives 20 /
          // 25 = 0 and step 3 gives 30 / 25 = 1, so step 3 reports. Zero steps take 10 directly,
          // which avoids the division.
          const int tenth = options.steps == 0 ? 10 : row.step * 10 / options.steps;
          if (tenth > lastTenth || row.step == options.steps) {
            lastTenth = tenth;
            console.say(row_summary(row));
            console.out().flush();
          }
          runtime::check_interrupt();
        },
        [&](std::int32_t step) {
          // nextFolder only moves forward, so the steps must arrive in rising order and include
          // the step of each folder; a step passed over would hold back the folders after it as
          // well.
          while (nextFolder < folders.size() && folders[nextFolder].step == step) {
            const Snapshot& snapshot = folders[nextFolder++];
            if (::mkdir(snapshot.folder.c_str(), 0777) != 0) {
              throw runtime::FatalError{"mkdir: can't make folder", "file " + snapshot.folder};
            }
            // The grains are updated in place by evolve, so the rows show their state at this
            // moment and the header must carry the folder's own strain, not the final one.
            write_orientation_file(snapshot.folder, lines.with_strain(snapshot.strain),
                                   texture.grains, texture.weights);
          }
        });
  } catch (const GrainSolveError& error) {
    // Adds the grain and the step to the message. The throw comes before the final files are
    // written, so a failed run leaves at most the strain folders it had already passed.
    throw runtime::FatalError{"texevolve: grain " + std::to_string(error.grain) + " at step " +
                                  std::to_string(error.step) +
                                  ": the rates did not converge (residual " +
                                  run_number(error.residual) + " of |D|)",
                              "grain " + std::to_string(error.grain)};
  }

  const std::string runText = lines.with_strain(options.strain);
  write_text_file(runtime::kEvolutionFileName, evolution_text(runText, rows));
  write_orientation_file("", runText, texture.grains, texture.weights);

  // Needs at least one row, so a run of zero steps must also deliver one.
  const EvolutionRow& last = rows.back();
  // A plain mean over the rows, the final state's row included: two rows with means 3 and 5 report
  // 4.00.
  double iterations = 0.0;
  for (const EvolutionRow& row : rows) iterations += row.meanIterations;
  char final[200];
  std::snprintf(final, sizeof final,
                "final: M %.4f, twin fraction %.4f, reoriented %.4f; %.2f Newton steps per "
                "grain and step",
                last.taylorFactor, last.twinFraction, last.reorientedFraction,
                iterations / static_cast<double>(rows.size()));
  console.say(final);
}

}  // namespace texevolve
