// Drawn textures take the texture menu's settings and the orientation step of texpole's grains
// (the same draws in the same order for the same seed), in the right-handed frame of
// ORIENTATIONS.TXT; files are read by the
// suite's grain reader (lists, ORIENTATIONS.TXT, .ang, .ctf, column tables).
#include "texevolve/texture_input.h"

#include "dialogue/texture_menu.h"
#include "grains/orientation_step.h"
#include "grains/shared_settings.h"
#include "grains/texture_component.h"
#include "grains/texture_names.h"
#include "kernel/bunge.h"
#include "kernel/orientation.h"
#include "kernel/uniform_draw.h"
#include "maps/grain_list.h"
#include "runtime/result_files.h"
#include "texevolve/result_writing.h"

namespace texevolve {
namespace {

// Makes count grains of weight 1 from a fresh stream. The loop must stay in order on one thread:
// the grains share the stream, so what one grain draws depends on the draws before it.
StartingTexture drawn_texture(std::int32_t choice, double scatterDeg, std::int32_t count,
                              std::uint32_t seed) {
  grains::SharedSettings settings;
  dialogue::apply_texture_choice(choice, settings);
  // Set after the menu choice has filled the settings, so that the scatter and count of the
  // request are the ones that hold.
  settings.maxRotationAngle = scatterDeg;
  settings.grainCount = count;
  StartingTexture texture;
  texture.grains.resize(static_cast<std::size_t>(count));
  texture.weights.assign(static_cast<std::size_t>(count), 1.0);
  kernel::DrawStream stream = kernel::seeded_draw_stream(seed);
  for (std::int32_t grain = 1; grain <= count; ++grain) {
    kernel::Vec3 d, n, y;
    kernel::Mat3 R, G;
    grains::orientation_step(stream, settings, scatterDeg, grain, d, n, R, y);
    kernel::orientation_matrix(d, n, G);
    // Grains are numbered from 1 for the orientation step but stored from 0.
    texture.grains[static_cast<std::size_t>(grain - 1)].g = grains::grain_orientation(G, R);
  }
  texture.runLines += run_line("texture", std::string(grains::texture_name(choice)));
  // A random texture has no scatter, so its header does not claim one.
  if (settings.textured) texture.runLines += run_line("scatter", run_number(scatterDeg));
  texture.runLines += run_line("seed", std::to_string(seed));
  return texture;
}

StartingTexture listed_texture(const std::string& path, maps::GrainReadOptions reading,
                               int threads) {
  // The options are taken by value, so the run's thread count can be set here without touching the
  // request.
  reading.threads = threads;
  maps::GrainReading read = maps::read_grains_file(path, reading);
  StartingTexture texture;
  texture.notes = std::move(read.notes);
  const maps::GrainList& list = read.list;
  texture.grains.resize(list.grains.size());
  texture.weights.resize(list.grains.size());
  for (std::size_t i = 0; i < list.grains.size(); ++i) {
    texture.grains[i].g = kernel::bunge_matrix(list.grains[i].angles);
    // The weights are scaled to a mean of 1, the same scale as drawn grains: raw weights 1 and 3
    // become 0.5 and 1.5.
    texture.weights[i] = maps::normalised_weight(list, i);
  }
  // The path is recorded as it was given, so a relative one counts from the folder of the command,
  // not from the output folder.
  texture.runLines = run_line("texture", "list") + run_line("list", path);
  return texture;
}

}  // namespace

std::string texture_names() {
  // The same last choice, kRFibreTexture, bounds the list, the check and the lookup in
  // starting_texture; changed in one place alone, a name could be listed and then not drawn.
  return grains::texture_name_list(grains::kRFibreTexture);
}

bool is_texture_name(std::string_view name) {
  return grains::texture_choice(name, grains::kRFibreTexture).has_value();
}

// The first source present wins: the file, then the random count, then the name. An unknown name
// or an empty request gives no grains, and a name without a count draws none, so these need
// checking before the call.
StartingTexture starting_texture(const TextureRequest& request) {
  if (request.grainFile)
    return listed_texture(*request.grainFile, request.reading, request.threads);
  if (request.randomCount) {
    return drawn_texture(grains::kRandomTexture, 0.0, *request.randomCount, request.seed);
  }
  if (request.textureName) {
    if (const auto choice = grains::texture_choice(*request.textureName, grains::kRFibreTexture)) {
      return drawn_texture(*choice, request.scatterDeg, request.count.value_or(0), request.seed);
    }
  }
  return {};
}

}  // namespace texevolve
