// The rows of the pictures and the routine of each: load the input, refuse one with nothing to
// draw (a run of 0 grains, a failed run), draw.
#include "twinplot/pictures.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "canvas/legend.h"
#include "canvas/output_file.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"
#include "twinplot/density_figure.h"
#include "twinplot/euler_section.h"
#include "twinplot/orientation_section.h"
#include "twinplot/pole_figure.h"
#include "twinplot/strain_surface.h"
#include "twinplot/strain_sweep.h"
#include "twinplot/texture_commands.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

[[noreturn]] void nothing_to_draw(const std::string& what) {
  throw runtime::PlotError(what + ": nothing to draw (a run of 0 grains, or one that failed?)");
}

RowChoice row_choice(const Options& options) {
  RowChoice choice;
  choice.unweighted = options.unweighted;
  switch (options.part) {
    case PartChoice::weighted:
    case PartChoice::before:  // not a part of density and section45: the parser refuses it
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

std::filesystem::path orientation_file(const std::string& dir) {
  check_input_folder(dir);
  const std::filesystem::path file = std::filesystem::path(dir) / runtime::kOrientationFileName;
  check_orientation_file(file);
  return file;
}

// A run cut short, by the header of its ORIENTATIONS.TXT: said at the foot of the picture, above
// the notes already there, and on standard error.
void add_short_run_note(Drawn& drawn, const std::filesystem::path& file, std::size_t grains,
                        std::size_t notesAtFoot = 0) {
  const std::optional<std::string> note = short_run_note(file, grains);
  if (!note) return;
  const double y = drawn.picture.height - 16.0 - 18.0 * static_cast<double>(notesAtFoot);
  legend_note(drawn.picture, 30.0, y, *note);
  drawn.notes.push_back(*note);
}

Drawn poles(const Options& options) {
  const PoleFigure figure = load_pole_figure(options.input, options.family, options.variant,
                                             picture_threads(options.threads));
  if (figure.series.front().records == 0) {
    nothing_to_draw(figure.series.front().file + " is empty");
  }
  Drawn drawn{draw_pole_figure(figure), {}, figure.outOfStep, {}};
  const std::filesystem::path orientations =
      std::filesystem::path(options.input) / runtime::kOrientationFileName;
  std::error_code ignored;
  if (figure.outOfStep.empty() && std::filesystem::is_regular_file(orientations, ignored)) {
    const std::size_t notes = figure.orientationsNote.empty() ? 0 : 1;
    add_short_run_note(drawn, orientations, static_cast<std::size_t>(figure.grainCount), notes);
  }
  return drawn;
}

Drawn section(const Options& options) {
  const EulerSection section =
      load_euler_section(options.input, options.variant, picture_threads(options.threads));
  if (record_count(section) == 0) nothing_to_draw("the Euler-angle files are empty");
  return {draw_euler_section(section), {}, {}, {}};
}

Drawn sweep(const Options& options) {
  const StrainSweep sweep = load_strain_sweep(options.input);
  if (sweep.rows.empty()) nothing_to_draw(runtime::display_name(options.input) + " is empty");
  return {draw_strain_sweep(sweep), {}, {}, {}};
}

Drawn surface(const Options& options) {
  const StrainSurface surface = load_strain_surface(options.input);
  if (surface.points.empty() && surface.skipped == 0 && surface.zero == 0) {
    nothing_to_draw(runtime::display_name(options.input) + " is empty");
  }
  return {draw_strain_surface(surface), {}, {}, {}};
}

Drawn density(const Options& options) {
  const std::filesystem::path file = orientation_file(options.input);
  DensityFigure figure;
  figure.family = options.family != 0 ? options.family : kDefaultDensityFamily;
  figure.halfwidthDeg = options.halfwidth > 0.0 ? options.halfwidth : kDefaultHalfwidthDeg;
  figure.projection = options.stereographic ? Projection::stereographic : Projection::equal_area;
  figure.choice = row_choice(options);
  const PoleCells counted =
      count_poles(file, figure.family, figure.choice, picture_threads(options.threads),
                  cell_subdivisions(figure.halfwidthDeg));
  if (counted.grains == 0) nothing_to_draw(counted.file + " holds no grain");
  figure.file = counted.file;
  figure.grid =
      pole_density(counted, figure.halfwidthDeg, figure.choice, picture_threads(options.threads));
  Drawn drawn{draw_density_figure(figure), {}, {}, {}};
  add_short_run_note(drawn, file, counted.grains, 1);
  if (!options.data.empty()) drawn.data = density_data_text(figure);
  return drawn;
}

Drawn section45(const Options& options) {
  const std::filesystem::path file = orientation_file(options.input);
  const OrientationSection section =
      stream_orientation_section(file, row_choice(options), picture_threads(options.threads));
  if (section.grainCount == 0) nothing_to_draw(section.file + " holds no grain");
  if (section.orientations == 0) {
    throw runtime::PlotError(section.file + " has no orientation with weight in " +
                             section.choice.description());
  }
  Drawn drawn{draw_orientation_section(section), {}, {}, {}};
  add_short_run_note(drawn, file, static_cast<std::size_t>(section.grainCount), 1);
  return drawn;
}

TextureOptions texture_options(const Options& options) {
  TextureOptions texture;
  texture.input = options.input;
  switch (options.part) {
    case PartChoice::weighted:
      texture.part = {TexturePart::after, 0};
      break;
    case PartChoice::matrix:
      texture.part = {TexturePart::matrix, 0};
      break;
    case PartChoice::twins:
      texture.part = {TexturePart::twins, 0};
      break;
    case PartChoice::variant:
      texture.part = {TexturePart::variant, options.variant};
      break;
    case PartChoice::before:
      texture.part = {TexturePart::before, 0};
      break;
  }
  texture.halfwidthDeg = options.halfwidth;
  texture.symmetry = options.sampleSymmetry ? SampleSymmetry::orthorhombic : SampleSymmetry::none;
  if (!options.sections.empty()) texture.sectionsDeg = options.sections;
  texture.radiusDeg = options.radius;
  texture.axis = static_cast<SampleAxis>(options.axis);
  texture.threads = options.threads;
  return texture;
}

// The texture pictures fill their pages to the foot: a run cut short is said on a line the page
// grows by.
Drawn with_short_run_note(Drawn drawn, const Options& options) {
  const std::filesystem::path file =
      std::filesystem::path(options.input) / runtime::kOrientationFileName;
  if (short_run_note(file, drawn.grains)) {
    drawn.picture.height += 24;
    add_short_run_note(drawn, file, drawn.grains);
  }
  return drawn;
}

Drawn odf(const Options& options) {
  return with_short_run_note(draw_odf_command(texture_options(options)), options);
}

Drawn components(const Options& options) {
  return with_short_run_note(draw_components_command(texture_options(options)), options);
}

Drawn ipf(const Options& options) {
  return with_short_run_note(draw_ipf_command(texture_options(options)), options);
}

constexpr PictureRow kPictures[] = {
    {"poles", ".", "", "poles.svg", kTakesVariant | kTakesFamily,
     "poles [DIR] [--variant N] [--family F]",
     "pole figure of 100-, 110- or 111-MATRIX.TXT and its -TWIN-01..12.TXT files;\n"
     "with ORIENTATIONS.TXT of the run in DIR, only the variants with volume are drawn",
     poles},
    {"section", ".", "", "section.svg", kTakesVariant, "section [DIR] [--variant N]",
     "phi2 = 45 degree section of PHIS-MATRIX.TXT and PHIS-TWIN-01..12.TXT, records\n"
     "with 40 <= phi2 <= 45; these angles are folded, which places about half of\n"
     "the grains wrongly (section45 is sound)",
     section},
    {"sweep", "", "the strain file to draw, for instance STRAIN-CUBE.TXT", "sweep.svg", 0,
     "sweep FILE",
     "true strains E1, E2, E3 against the scatter angle of a strainsweep file such\n"
     "as STRAIN-GOSS.TXT or a-FIBRE.TXT",
     sweep},
    {"surface", runtime::kDirectionFileName, "", "surface.svg", 0, "surface [FILE]",
     "strain surface of axisprobe's FILE (default ALL-DIRECTION.TXT): stereographic\n"
     "map in crystal axes, coloured by the magnitude of the strain",
     surface},
    {"density", ".", "", "density.png",
     kTakesVariant | kTakesFamily | kTakesPart | kTakesUnweighted | kTakesKernel |
         kTakesProjection | kTakesData,
     "density [DIR] [--family F] [--halfwidth DEG] [--projection P] [--data FILE]\n"
     "        [--matrix | --twins | --variant N] [--unweighted]",
     "pole-figure density in MRD of the {F} poles (default {111}) of ORIENTATIONS.TXT\n"
     "(texpole --orientations), upper hemisphere, RD right, TD up: grains and operating\n"
     "twins, or the part chosen, weighted by volume (--unweighted: counted)",
     density},
    {"section45", ".", "", "section45.png", kTakesVariant | kTakesPart | kTakesUnweighted,
     "section45 [DIR] [--matrix | --twins | --variant N] [--unweighted]",
     "phi2 = 45 degree section of ORIENTATIONS.TXT, every orientation reduced by\n"
     "cubic crystal and orthorhombic sample symmetry, copies within 45 +- 5 degrees",
     section45},
    {"odf", ".", "", "odf.png",
     kTakesVariant | kTakesPart | kTakesBefore | kTakesKernel | kWideKernel | kTakesData |
         kTakesSections,
     "odf [DIR] [--sections LIST] [--halfwidth DEG] [--sample-symmetry S] [--data FILE]\n"
     "        [--matrix | --twins | --variant N | --before]",
     "sections of the orientation distribution function of ORIENTATIONS.TXT in MRD at\n"
     "phi2 = 0, 45, 65 degrees (or LIST), kernel density estimate with cubic crystal\n"
     "and orthorhombic sample symmetry; prints the maximum and the texture index J",
     odf},
    {"components", ".", "", "components.png", kTakesData | kTakesRadius,
     "components [DIR] [--radius DEG] [--data FILE]",
     "volume fractions of Cube, Goss, Brass, Copper, S, Rotated cube and the twins\n"
     "of the first four, within 15 degrees (or DEG), before and after twinning: a bar\n"
     "chart, and the table on standard output",
     components},
    {"ipf", ".", "", "ipf.png",
     kTakesVariant | kTakesPart | kTakesBefore | kTakesKernel | kTakesData | kTakesAxis,
     "ipf [DIR] [--axis RD|TD|ND] [--halfwidth DEG] [--data FILE]\n"
     "        [--matrix | --twins | --variant N | --before]",
     "inverse pole figure of a sample axis (default RD) from ORIENTATIONS.TXT: density\n"
     "in MRD in the standard triangle, contours of the largest twinning Schmid factor\n"
     "for uniaxial loading along the axis",
     ipf},
};

}  // namespace

std::span<const PictureRow> picture_rows() {
  return kPictures;
}

const PictureRow* find_picture(std::string_view word) {
  for (const PictureRow& row : kPictures) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

std::string pictures_taking(PictureOptions option) {
  std::vector<std::string_view> words;
  for (const PictureRow& row : kPictures) {
    if (row.takes(option)) words.push_back(row.word);
  }
  std::string list;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) list += k + 1 == words.size() ? " and " : ", ";
    list += words[k];
  }
  return list;
}

}  // namespace twinplot
