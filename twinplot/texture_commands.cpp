// The texture commands: read ORIENTATIONS.TXT, take the part, compute, draw.
#include "twinplot/texture_commands.h"

#include <filesystem>

#include "runtime/chunk_pipeline.h"
#include "runtime/result_files.h"
#include "twinplot/components_figure.h"
#include "twinplot/ipf_figure.h"
#include "twinplot/odf_figure.h"
#include "twinplot/orientations.h"
#include "twinplot/plot_error.h"
#include "twinplot/pole_density.h"
#include "twinplot/record_reader.h"
#include "twinplot/texture_components.h"

namespace twinplot {

namespace {

constexpr int kThreadCap = 8;

int threads_of(const TextureOptions& options) {
  return options.threads > 0 ? options.threads : runtime::default_threads(kThreadCap);
}

Orientations load(const TextureOptions& options) {
  check_input_folder(options.input);
  Orientations orientations =
      read_orientations(std::filesystem::path(options.input) / runtime::kOrientationFileName);
  if (orientations.grainCount == 0) {
    throw PlotError(orientations.file +
                    " holds no grain: nothing to draw (a run of 0 grains, or one that failed?)");
  }
  return orientations;
}

std::vector<WeightedOrientation> take_part(const Orientations& orientations,
                                           const PartChoiceOf& part) {
  std::vector<WeightedOrientation> taken = part_orientations(orientations, part);
  if (taken.empty()) {
    throw PlotError(orientations.file + " has no orientation with weight in " +
                    texture_part_description(part));
  }
  return taken;
}

}  // namespace

TextureDrawn draw_odf_command(const TextureOptions& options) {
  const Orientations orientations = load(options);
  const std::vector<WeightedOrientation> taken = take_part(orientations, options.part);
  const double halfwidth =
      options.halfwidthDeg > 0.0 ? options.halfwidthDeg : kDefaultOdfHalfwidthDeg;
  const int threads = threads_of(options);
  const OrientationHistogram histogram =
      fill_histogram(taken, halfwidth, options.symmetry, threads);
  OdfFigure figure;
  figure.estimate = estimate_odf(histogram, odf_kernel(halfwidth), options.sectionsDeg, threads);
  figure.choice = options.part;
  figure.file = orientations.file;
  figure.grains = orientations.grainCount;
  return {draw_odf_figure(figure), odf_data_text(figure), odf_summary_text(figure.estimate)};
}

TextureDrawn draw_components_command(const TextureOptions& options) {
  const Orientations orientations = load(options);
  const int threads = threads_of(options);
  ComponentsFigure figure;
  figure.table.radiusDeg = options.radiusDeg > 0.0 ? options.radiusDeg : kDefaultComponentRadiusDeg;
  const ComponentTest test(figure.table.radiusDeg);
  figure.table.before =
      tally_components(take_part(orientations, {TexturePart::before, 0}), test, threads);
  figure.table.after =
      tally_components(take_part(orientations, {TexturePart::after, 0}), test, threads);
  figure.file = orientations.file;
  figure.grains = orientations.grainCount;
  return {draw_components_figure(figure), component_data_text(figure.table),
          component_table_text(figure.table)};
}

TextureDrawn draw_ipf_command(const TextureOptions& options) {
  const Orientations orientations = load(options);
  const std::vector<WeightedOrientation> taken = take_part(orientations, options.part);
  IpfFigure ipf;
  ipf.figure = inverse_pole_figure(
      taken, options.axis, options.halfwidthDeg > 0.0 ? options.halfwidthDeg : kDefaultHalfwidthDeg,
      threads_of(options));
  ipf.figure.loading = loading_of_orientation_file(std::filesystem::path(options.input) /
                                                   runtime::kOrientationFileName);
  ipf.figure.choice = options.part;
  ipf.figure.file = orientations.file;
  ipf.grains = orientations.grainCount;
  return {draw_ipf_figure(ipf), ipf_data_text(ipf.figure), {}};
}

}  // namespace twinplot
