// The texture a run starts from: a file of orientations (--grains), a random texture
// (--random N) or a drawn texture of the texture menus (--texture NAME --scatter DEG --count N),
// each grain with its orientation in the right-handed RD, TD, ND frame and its weight. The one
// place that knows where textures come from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/grain_list.h"
#include "taylor/grain_step.h"

namespace texevolve {

struct TextureRequest {
  std::optional<std::string> grainFile;  // --grains FILE
  maps::GrainReadOptions reading;        // how: --phase, --min-ci, --columns, --radians, --rd, --nd
  std::optional<std::int32_t> randomCount;  // --random N
  std::optional<std::string> textureName;   // --texture NAME
  double scatterDeg = 0.0;                  // --scatter DEG
  std::optional<std::int32_t> count;        // --count N
  std::uint32_t seed = 0;                   // --seed S
  int threads = 1;                          // the threads that read a file
};

struct StartingTexture {
  std::vector<taylor::GrainState> grains;
  // Each grain's weight, the weights summing to the number of grains (all 1 for a drawn texture).
  std::vector<double> weights;
  // The "# run:" lines of the texture (texture, scatter, seed or list).
  std::string runLines;
  // Lines for standard error (what a map reader says about the file).
  std::vector<std::string> notes;
};

// The names --texture takes, comma-separated, for --help and messages.
std::string texture_names();
bool is_texture_name(std::string_view name);

// Throws runtime::InputFileError or runtime::UsageError for a file that cannot be used.
StartingTexture starting_texture(const TextureRequest& request);

}  // namespace texevolve
