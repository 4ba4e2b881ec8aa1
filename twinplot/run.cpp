// One twinplot command: read the input files, draw, then create the output file. The output
// is created only after the input has been read, so a bad input never leaves an empty file;
// an input with nothing to draw (a run of 0 grains, a failed run) is an error, not a blank
// picture.
#include "twinplot/run.h"

#include <exception>
#include <filesystem>

#include "runtime/result_files.h"
#include "twinplot/command_line.h"
#include "twinplot/density_figure.h"
#include "twinplot/euler_section.h"
#include "twinplot/orientation_section.h"
#include "twinplot/orientations.h"
#include "twinplot/output_file.h"
#include "twinplot/plot_error.h"
#include "twinplot/pole_figure.h"
#include "twinplot/record_reader.h"
#include "twinplot/render.h"
#include "twinplot/strain_surface.h"
#include "twinplot/strain_sweep.h"

namespace twinplot {

namespace {

[[noreturn]] void nothing_to_draw(const std::string& what) {
  throw PlotError(what + ": nothing to draw (a run of 0 grains, or one that failed?)");
}

RowChoice row_choice(const Options& options) {
  RowChoice choice;
  switch (options.part) {
    case PartChoice::weighted:
      choice.part = RowChoice::Part::weighted;
      break;
    case PartChoice::matrix:
      choice.part = RowChoice::Part::matrix;
      break;
    case PartChoice::twins:
      choice.part = RowChoice::Part::twins;
      break;
    case PartChoice::variant:
      choice.part = RowChoice::Part::variant;
      choice.variant = options.variant;
      break;
  }
  return choice;
}

Orientations load_orientations(const std::string& dir) {
  check_input_folder(dir);
  Orientations orientations =
      read_orientations(std::filesystem::path(dir) / runtime::kOrientationFileName);
  if (orientations.grainCount == 0) nothing_to_draw(orientations.file + " holds no grain");
  return orientations;
}

struct Drawn {
  Picture picture;
  std::string data;  // density --data text, if asked for
};

Drawn draw(const Options& options) {
  switch (options.kind) {
    case PictureKind::poles: {
      const PoleFigure figure = load_pole_figure(options.input, options.family, options.variant);
      if (figure.series.front().records.empty()) {
        nothing_to_draw(figure.series.front().file + " is empty");
      }
      return {draw_pole_figure(figure), {}};
    }
    case PictureKind::section: {
      const EulerSection section = load_euler_section(options.input, options.variant);
      if (record_count(section) == 0) nothing_to_draw("the Euler-angle files are empty");
      return {draw_euler_section(section), {}};
    }
    case PictureKind::sweep: {
      const StrainSweep sweep = load_strain_sweep(options.input);
      if (sweep.rows.empty()) nothing_to_draw(display_name(options.input) + " is empty");
      return {draw_strain_sweep(sweep), {}};
    }
    case PictureKind::surface: {
      const StrainSurface surface = load_strain_surface(options.input);
      if (surface.points.empty() && surface.skipped == 0 && surface.zero == 0) {
        nothing_to_draw(display_name(options.input) + " is empty");
      }
      return {draw_strain_surface(surface), {}};
    }
    case PictureKind::density: {
      const Orientations orientations = load_orientations(options.input);
      DensityFigure figure;
      figure.family = options.family;
      figure.halfwidthDeg = options.halfwidth > 0.0 ? options.halfwidth : kDefaultHalfwidthDeg;
      figure.projection =
          options.stereographic ? Projection::stereographic : Projection::equal_area;
      figure.choice = row_choice(options);
      figure.file = orientations.file;
      figure.grid = pole_density(orientations, figure.family, figure.halfwidthDeg, figure.choice);
      Drawn drawn{draw_density_figure(figure), {}};
      if (!options.data.empty()) drawn.data = density_data_text(figure);
      return drawn;
    }
    case PictureKind::section45: {
      const Orientations orientations = load_orientations(options.input);
      return {
          draw_orientation_section(build_orientation_section(orientations, row_choice(options))),
          {}};
    }
  }
  return {};
}

}  // namespace

int run_twinplot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const Options options = parse_command_line(args);
    if (options.help || options.version) {
      out << (options.help ? runtime::help_text(kProgramInfo)
                           : runtime::version_text(kProgramInfo));
      return 0;
    }
    const FileFormat format = format_of(options.output);
    if (!options.data.empty() && !options.force && std::filesystem::exists(options.data)) {
      throw PlotError(display_name(options.data) +
                      " exists and is kept: give --force to replace it or name another file");
    }
    const Drawn drawn = draw(options);
    const std::string bytes = render_picture(drawn.picture, format);
    write_output_file(options.output, bytes, options.force);
    out << "twinplot: wrote " << options.output << "\n";
    if (!options.data.empty()) {
      write_output_file(options.data, drawn.data, options.force);
      out << "twinplot: wrote " << options.data << "\n";
    }
    return 0;
  } catch (const runtime::UsageError& error) {
    err << "twinplot: " << error.what << " (see twinplot --help)\n";
  } catch (const std::exception& error) {  // PlotError, and the standard library's own
    err << "twinplot: " << error.what() << "\n";
  }
  return 2;
}

}  // namespace twinplot
