// The input of a texture picture: a run's folder, or a measured texture read through maps/.
#include "texture/texture_input.h"

#include <system_error>

#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/orientations.h"
#include "texture/record_reader.h"

namespace texture {

TexturePart TextureInput::part(TexturePart asked) const {
  // A run keeps what was asked and only gets its own runOf. A measured texture has no twin rows to
  // choose between, so of the request only unweighted is carried over.
  if (is_run()) {
    asked.runOf = runOf;
    return asked;
  }
  TexturePart part;
  part.unweighted = asked.unweighted;
  part.measured = map ? TexturePart::Measured::map : TexturePart::Measured::list;
  return part;
}

bool names_run(const std::string& input) {
  std::error_code ignored;
  // The overload with an error code does not throw; a path that is not there counts as a run, and
  // open_texture_input then reports it through check_input_folder.
  const auto status = std::filesystem::status(input, ignored);
  return !std::filesystem::exists(status) || std::filesystem::is_directory(status);
}

TextureInput open_texture_input(const std::string& input, const maps::GrainReadOptions& options) {
  TextureInput opened;
  if (names_run(input)) {
    // Folder and file are checked before run_source is given the file.
    check_input_folder(input);
    opened.file = std::filesystem::path(input) / runtime::kOrientationFileName;
    check_orientation_file(opened.file);
    opened.runOf = run_source(opened.file);
    return opened;
  }
  maps::GrainReading read = maps::read_grains_file(input, options);
  opened.file = input;
  // Setting measured is what makes is_run() false from here on.
  opened.measured = std::move(read.list);
  opened.map = read.map;
  opened.notes = std::move(read.notes);
  return opened;
}

Orientations measured_orientations(const TextureInput& input) {
  Orientations orientations;
  orientations.file = runtime::display_name(input.file);
  // Only for a measured input: for a run the optional is empty and must not be dereferenced.
  const maps::GrainList& list = *input.measured;
  orientations.rows.reserve(list.grains.size());
  for (std::size_t i = 0; i < list.grains.size(); ++i) {
    orientations.rows.push_back(
        {static_cast<int>(i + 1), 0, maps::normalised_weight(list, i), list.grains[i].angles});
  }
  orientations.grainCount = static_cast<int>(list.grains.size());
  return orientations;
}

}  // namespace texture
