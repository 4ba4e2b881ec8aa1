// One twinplot command: read the input files, draw, then create the output file. The output
// is created only after the input has been read, so a bad input never leaves an empty file;
// an input with nothing to draw (a run of 0 grains, a failed run) is an error, not a blank
// picture.
#include "twinplot/run.h"

#include <exception>
#include <filesystem>

#include "twinplot/command_line.h"
#include "twinplot/output_file.h"
#include "twinplot/pictures.h"
#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"
#include "twinplot/render.h"

namespace twinplot {

int run_twinplot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const Options options = parse_command_line(args);
    if (options.help || options.version) {
      out << (options.help ? runtime::help_text(program_info())
                           : runtime::version_text(program_info()));
      return 0;
    }
    const FileFormat format = format_of(options.output);
    if (!options.data.empty() && !options.force && std::filesystem::exists(options.data)) {
      throw PlotError(display_name(options.data) +
                      " exists and is kept: give --force to replace it or name another file");
    }
    const Drawn drawn = options.picture->draw(options);
    for (const std::string& note : drawn.notes) err << "twinplot: " << note << "\n";
    const std::string bytes = render_picture(drawn.picture, format);
    write_output_file(options.output, bytes, options.force);
    if (!options.data.empty()) write_output_file(options.data, drawn.data, options.force);
    out << drawn.console;
    out << "twinplot: wrote " << options.output << "\n";
    if (!options.data.empty()) out << "twinplot: wrote " << options.data << "\n";
    return 0;
  } catch (const runtime::UsageError& error) {
    err << "twinplot: " << error.what << " (see twinplot --help)\n";
  } catch (const std::exception& error) {  // PlotError, and the standard library's own
    err << "twinplot: " << error.what() << "\n";
  }
  return 2;
}

}  // namespace twinplot
