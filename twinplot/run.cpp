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
    const Command command = parse_command_line(args);
    if (command.help || command.version) {
      out << (!command.help     ? runtime::version_text(program_info())
              : command.picture ? picture_help(*command.picture)
                                : runtime::help_text(program_info()));
      return 0;
    }
    const Given& given = command.given;
    const FileFormat format = format_of(given.output);
    const bool data = command.picture->option("data") != nullptr && given.given("data");
    std::vector<std::filesystem::path> names{given.output};
    if (data) names.push_back(given.text("data"));
    check_output_names(names, given.force);  // before the work of drawing
    const Drawn drawn = command.picture->draw(given);
    for (const std::string& note : drawn.notes) err << "twinplot: " << note << "\n";
    std::vector<OutputFile> outputs{{given.output, render_picture(drawn.picture, format)}};
    if (data) outputs.push_back({given.text("data"), drawn.data});
    write_output_files(outputs, given.force);
    out << drawn.console;
    for (const OutputFile& output : outputs)
      out << "twinplot: wrote " << output.name.string() << "\n";
    return 0;
  } catch (const runtime::UsageError& error) {
    err << "twinplot: " << error.message() << " (see twinplot --help)\n";
  } catch (const runtime::InputFileError& error) {  // a measured texture that cannot be read
    err << "twinplot: " << error.message() << "\n";
  } catch (const std::exception& error) {  // runtime::PlotError, and the standard library's own
    err << "twinplot: " << error.what() << "\n";
  }
  return 2;
}

}  // namespace twinplot
