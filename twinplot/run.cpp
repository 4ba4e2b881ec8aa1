// One twinplot command: read the input files, draw, then write the outputs, all of them or none
// (output_file.h). They are written only after the input has been read, so a bad input never
// leaves an empty file;
// an input with nothing to draw (a run of 0 grains, a failed run) is an error, not a blank
// picture.
#include "twinplot/run.h"

#include <exception>
#include <filesystem>

#include "canvas/output_file.h"
#include "canvas/render.h"
#include "runtime/plot_error.h"
#include "texture/record_reader.h"
#include "twinplot/command_line.h"
#include "twinplot/pictures.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

int run_twinplot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const Options options = parse_command_line(args);
    if (options.help || options.version) {
      out << (options.help ? runtime::help_text(program_info())
                           : runtime::version_text(program_info()));
      return 0;
    }
    const FileFormat format = format_of(options.output);
    std::vector<std::filesystem::path> names{options.output};
    if (!options.data.empty()) names.push_back(options.data);
    check_output_names(names, options.force);  // before the work of drawing
    const Drawn drawn = options.picture->draw(options);
    for (const std::string& note : drawn.notes) err << "twinplot: " << note << "\n";
    std::vector<OutputFile> outputs{{options.output, render_picture(drawn.picture, format)}};
    if (!options.data.empty()) outputs.push_back({options.data, drawn.data});
    write_output_files(outputs, options.force);
    out << drawn.console;
    for (const OutputFile& output : outputs)
      out << "twinplot: wrote " << output.name.string() << "\n";
    return 0;
  } catch (const runtime::UsageError& error) {
    err << "twinplot: " << error.what << " (see twinplot --help)\n";
  } catch (const std::exception& error) {  // runtime::PlotError, and the standard library's own
    err << "twinplot: " << error.what() << "\n";
  }
  return 2;
}

}  // namespace twinplot
