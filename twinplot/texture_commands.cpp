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

// Rows a chunk: the orientations of a part are handed on in chunks of about this many, so the
// copies they need stay small whatever the run's size.
constexpr std::size_t kChunkRows = 65536;

// Gives the part's weighted orientations of the rows to use(chunk), chunk after chunk in file
// order; refuses a part with no orientation of weight above 0.
template <class Use>
void for_each_chunk(const Orientations& orientations, const TexturePartChoice& part, Use&& use) {
  PartCollector collector(part);
  std::vector<WeightedOrientation> chunk;
  bool any = false;
  for (const OrientationRow& row : orientations.rows) {
    collector.take(row, chunk);
    if (chunk.size() >= kChunkRows) {
      use(chunk);
      chunk.clear();
      any = true;
    }
  }
  collector.finish(chunk);
  if (!chunk.empty()) {
    use(chunk);
    any = true;
  }
  if (!any) {
    throw PlotError(orientations.file + " has no orientation with weight in " +
                    texture_part_description(part));
  }
}

}  // namespace

Drawn draw_odf_command(const TextureOptions& options) {
  const Orientations orientations = load(options);
  const double halfwidth =
      options.halfwidthDeg > 0.0 ? options.halfwidthDeg : kDefaultOdfHalfwidthDeg;
  const int threads = threads_of(options);
  OrientationHistogram histogram(OrientationHistogram::cell_for_halfwidth(halfwidth),
                                 options.symmetry);
  for_each_chunk(orientations, options.part, [&](const std::vector<WeightedOrientation>& chunk) {
    add_orientations(histogram, chunk, threads);
  });
  histogram.finish();
  OdfFigure figure;
  figure.estimate = estimate_odf(histogram, odf_kernel(halfwidth), options.sectionsDeg, threads);
  figure.choice = options.part;
  figure.file = orientations.file;
  figure.grains = orientations.grainCount;
  return {draw_odf_figure(figure), odf_data_text(figure), odf_summary_text(figure.estimate)};
}

Drawn draw_components_command(const TextureOptions& options) {
  const Orientations orientations = load(options);
  const int threads = threads_of(options);
  ComponentsFigure figure;
  ComponentTable& table = figure.table;
  table.radiusDeg = options.radiusDeg > 0.0 ? options.radiusDeg : kDefaultComponentRadiusDeg;
  const ComponentTest test(table.radiusDeg);
  for_each_chunk(orientations, {TexturePart::before, 0},
                 [&](const std::vector<WeightedOrientation>& chunk) {
                   tally_orientations(table.before, test, chunk, threads);
                 });
  for_each_chunk(orientations, {TexturePart::after, 0},
                 [&](const std::vector<WeightedOrientation>& chunk) {
                   tally_orientations(table.after, test, chunk, threads);
                 });
  figure.file = orientations.file;
  figure.grains = orientations.grainCount;
  return {draw_components_figure(figure), component_data_text(table), component_table_text(table)};
}

Drawn draw_ipf_command(const TextureOptions& options) {
  const Orientations orientations = load(options);
  const int threads = threads_of(options);
  AxisCells cells(options.axis);
  for_each_chunk(orientations, options.part,
                 [&](const std::vector<WeightedOrientation>& chunk) { cells.add(chunk, threads); });
  IpfFigure ipf;
  ipf.figure = axis_density(
      cells, options.halfwidthDeg > 0.0 ? options.halfwidthDeg : kDefaultHalfwidthDeg, threads);
  ipf.figure.loading = loading_of_orientation_file(std::filesystem::path(options.input) /
                                                   runtime::kOrientationFileName);
  ipf.figure.choice = options.part;
  ipf.figure.file = orientations.file;
  ipf.grains = orientations.grainCount;
  return {draw_ipf_figure(ipf), ipf_data_text(ipf.figure), {}};
}

}  // namespace twinplot
