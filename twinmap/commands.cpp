// The three commands: read the map, find its grains (and twins), write the files all or none,
// then the summary on standard output.
#include "twinmap/commands.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "canvas/output_file.h"
#include "canvas/render.h"
#include "mapgrains/map_grid.h"
#include "mapgrains/parent_texture.h"
#include "twinmap/map_input.h"
#include "twinmap/map_pictures.h"
#include "twinmap/result_tables.h"

namespace twinmap {
namespace {

// Everything found for one map, kept together because the pictures need all of it.
struct MapGrains {
  maps::PointMap map;
  mapgrains::MapGrid grid;
  std::vector<kernel::Quaternion> orientations;
  mapgrains::GrainMap grains;
  mapgrains::TwinFamilies families;

  // The result holds pointers to this object's members, so it must not outlive the object, and the
  // object must not be moved or changed while a picture is drawn.
  MapDrawing drawing(const Options& options) const {
    return MapDrawing{&map, &grid, &orientations, &grains, &families, options.grains.brandonDeg};
  }
};

// The steps build on each other: the grid needs the points, the grains need grid and orientations,
// and the families need the grains. The loading is passed for every command; where none was given
// it has its default. Notes from reading go to err, apart from the summary.
MapGrains find_grains(const Options& options, std::ostream& err) {
  MapGrains found;
  found.map = read_map(options);
  for (const std::string& note : found.map.notes) err << "twinmap: " << note << "\n";
  found.grid = mapgrains::map_grid(found.map);
  found.orientations = mapgrains::point_orientations(found.map, options.grains.threads);
  found.grains =
      mapgrains::reconstruct_grains(found.map, found.grid, found.orientations, options.grains);
  found.families =
      mapgrains::twin_families(found.grains, options.grains.brandonDeg, options.loading);
  return found;
}

std::filesystem::path in_dir(const Options& options, const char* name) {
  return std::filesystem::path(options.dir) / name;
}

// The lines are printed after the writing has returned, so a failure, which throws, reports no
// file as written.
void write_all(const std::vector<canvas::OutputFile>& files, const Options& options,
               std::ostream& out) {
  canvas::write_output_files(files, options.force);
  for (const canvas::OutputFile& file : files)
    out << "twinmap: wrote " << file.name.string() << "\n";
}

// Both files are made in memory before write_all, so an error in the table or the picture comes
// before anything is written.
void run_grains(const Options& options, std::ostream& out, std::ostream& err) {
  // Checked before the map is read, so that a name that cannot be used is reported before the long
  // work.
  canvas::check_output_names({in_dir(options, kGrainsFile), in_dir(options, kGrainsPicture)},
                             options.force);
  const MapGrains found = find_grains(options, err);
  std::vector<canvas::OutputFile> files{
      {in_dir(options, kGrainsFile), grains_table(options, found.grains, found.families)},
      {in_dir(options, kGrainsPicture),
       canvas::render_picture(grains_picture(found.drawing(options), options.keyAxis),
                              canvas::FileFormat::png)}};
  write_all(files, options, out);
  out << grains_summary(found.map, found.grains);
}

void run_twins(const Options& options, std::ostream& out, std::ostream& err) {
  canvas::check_output_names({in_dir(options, kTwinsFile), in_dir(options, kTwinsPicture)},
                             options.force);
  const MapGrains found = find_grains(options, err);
  // Counted once here for the picture's title and histogram; the table and the summary work from
  // the grains and families themselves.
  const mapgrains::TwinStatistics stats = mapgrains::twin_statistics(found.grains, found.families);
  std::vector<canvas::OutputFile> files{
      {in_dir(options, kTwinsFile), twins_table(options, found.grains, found.families)},
      {in_dir(options, kTwinsPicture),
       canvas::render_picture(twins_picture(found.drawing(options), stats),
                              canvas::FileFormat::png)}};
  write_all(files, options, out);
  out << twins_summary(options, found.grains, found.families);
}

void run_parents(const Options& options, std::ostream& out, std::ostream& err) {
  // As for the other commands, the name is checked before the work; here it is the path of -o,
  // with no folder put before it.
  canvas::check_output_names({options.output}, options.force);
  const MapGrains found = find_grains(options, err);
  const std::vector<mapgrains::WeightedGrain> list =
      mapgrains::parent_texture(found.grains, found.families, options.asIs);
  write_all({{options.output, parents_list(options, list)}}, options, out);
  std::int64_t folded = 0;
  // An entry with more than one member is a family folded into one orientation: members of 1, 3, 1
  // and 2 count as two.
  for (const mapgrains::WeightedGrain& grain : list) folded += grain.members > 1 ? 1 : 0;
  out << "orientations: " << list.size() << " (" << found.grains.grains.size() << " grains, "
      << folded << " twin families folded into their parents)\n";
}

// The order of the rows is the order in --help. The flags decide which options parse_command_line
// lets through, so a flag must match what the row's routine reads. The routines stand above
// because the rows hold their addresses.
constexpr CommandRow kCommands[] = {
    {"grains", kTakesKeyAxis | kTakesDir, "twinmap grains MAP [--threshold DEG] [--min-points N]",
     "the grains of the map: GRAINS.TXT (id, points, area, mean orientation, deviation,\n"
     "centroid, twin family, role) and its numbers on standard output",
     run_grains},
    {"twins", kTakesLoading | kTakesDir,
     "twinmap twins MAP --loading tension|compression [--axis RD|TD|ND] | --tensor A11,...,A33",
     "the Σ3 twins: TWINS.TXT (twin, parent, plane, its driving force, its rank among the\n"
     "parent's four {111} planes, area) and the shares of the ranks on standard output",
     run_twins},
    {"parents", kTakesOutput, "twinmap parents MAP -o LIST [--as-is]",
     "the texture before twinning: every twin family folded into its parent, one\n"
     "orientation per grain weighed by its area, for texpole --grains",
     run_parents},
};

}  // namespace

std::span<const CommandRow> command_rows() {
  return kCommands;
}

// The word must match exactly, case included. The pointer leads into the static table and stays
// valid for the whole run; null means no such command.
const CommandRow* find_command(std::string_view word) {
  for (const CommandRow& row : kCommands) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

// Every handler ends at the same status 2. A usage error has its own handler because it alone adds
// the pointer to --help.
int run_twinmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const Options options = parse_command_line(args);
    // Must come before the run: with help or version set, options.command is null.
    if (options.help || options.version) {
      out << (options.help ? runtime::help_text(program_info())
                           : runtime::version_text(program_info()));
      return 0;
    }
    options.command->run(options, out, err);
    return 0;
  } catch (const runtime::UsageError& error) {
    err << "twinmap: " << error.message() << " (see twinmap --help)\n";
  } catch (const runtime::InputFileError& error) {
    err << "twinmap: " << error.message() << "\n";
  } catch (const std::exception& error) {
    err << "twinmap: " << error.what() << "\n";
  }
  return 2;
}

}  // namespace twinmap
