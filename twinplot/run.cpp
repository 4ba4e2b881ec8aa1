// One twinplot command: read the input files, draw, then create the output file. The output
// is created only after the input has been read, so a bad input never leaves an empty file.
#include "twinplot/run.h"

#include <exception>

#include "twinplot/command_line.h"
#include "twinplot/euler_section.h"
#include "twinplot/output_file.h"
#include "twinplot/plot_error.h"
#include "twinplot/pole_figure.h"
#include "twinplot/strain_surface.h"
#include "twinplot/strain_sweep.h"

namespace twinplot {

namespace {

std::string draw_picture(const Options& options) {
  switch (options.kind) {
    case PictureKind::poles:
      return draw_pole_figure(load_pole_figure(options.input, options.family, options.variant));
    case PictureKind::section:
      return draw_euler_section(load_euler_section(options.input, options.variant));
    case PictureKind::sweep:
      return draw_strain_sweep(load_strain_sweep(options.input));
    case PictureKind::surface:
      return draw_strain_surface(load_strain_surface(options.input));
  }
  return {};
}

}  // namespace

int run_twinplot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const Options options = parse_command_line(args);
    if (options.help) {
      out << help_text();
      return 0;
    }
    const std::string svg = draw_picture(options);
    write_output_file(options.output, svg, options.force);
    out << "twinplot: wrote " << options.output << "\n";
    return 0;
  } catch (const PlotError& error) {
    err << "twinplot: " << error.what() << "\n";
  } catch (const std::exception& error) {
    err << "twinplot: " << error.what() << "\n";
  }
  return 2;
}

}  // namespace twinplot
