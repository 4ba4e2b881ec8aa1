// The rows of the pictures and the routine of each: load the input, refuse one with nothing to
// draw (a run of 0 grains, a failed run), draw.
#include "twinplot/pictures.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "canvas/legend.h"
#include "canvas/output_file.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/odf.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"
#include "texture/texture_components.h"
#include "texture/texture_input.h"
#include "twinplot/compare_command.h"
#include "twinplot/density_figure.h"
#include "twinplot/euler_section.h"
#include "twinplot/evolution_curves.h"
#include "twinplot/orientation_section.h"
#include "twinplot/pole_figure.h"
#include "twinplot/strain_surface.h"
#include "twinplot/strain_sweep.h"
#include "twinplot/texture_commands.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

// Throws, so a caller needs no return after it and the lines that follow may take the input as not
// empty. `what` is the first half of the message, as in "STRAIN-GOSS.TXT is empty: nothing to draw
// (...)", and should name the file where one file is at fault.
[[noreturn]] void nothing_to_draw(const std::string& what) {
  throw runtime::PlotError(what + ": nothing to draw (a run of 0 grains, or one that failed?)");
}

// A run cut short, by the header of its ORIENTATIONS.TXT: said at the foot of the picture, above
// the notes already there, and on standard error.
void add_short_run_note(Drawn& drawn, const std::filesystem::path& file, std::size_t grains,
                        std::size_t notesAtFoot = 0) {
  // Without a note the picture and its list of notes stay as they were, so callers may call this
  // without testing for a short run first.
  const std::optional<std::string> note = short_run_note(file, grains);
  if (!note) return;
  // Measured up from the foot: 16 for the line itself and 18 more for each note below it. On a
  // page 600 high the note stands at 584, or at 566 when one note is already there. The height
  // must therefore be final before the call.
  const double y = drawn.picture.height - 16.0 - 18.0 * static_cast<double>(notesAtFoot);
  legend_note(drawn.picture, 30.0, y, *note);
  drawn.notes.push_back(*note);
}

// Loads the figure, refuses an empty series, draws, then adds the notes. The checks come before
// the drawing so that a refused input costs no drawing, and the short-run note comes after it
// because it is placed on the finished page.
Drawn poles(const Given& given) {
  const PoleFigure figure =
      load_pole_figure(given.input, given.integer("family"), given.integer("variant"),
                       picture_threads(given.threads));
  // Every file drawn from holds records, or there is nothing to draw (a run on a full disk
  // leaves its last files empty).
  for (const PoleSeries& series : figure.series) {
    // One empty series refuses the whole figure, even when the other files hold records; a figure
    // with a variant silently absent would look complete.
    if (series.records == 0) nothing_to_draw(series.file + " is empty");
  }
  Drawn drawn{draw_pole_figure(figure), {}, figure.outOfStep, {}};
  int skipped = 0;
  // Summed over all the series so that one note speaks for all the files: 2 skipped in one and 1
  // in another give "3 records not finite, skipped".
  for (const PoleSeries& series : figure.series) skipped += series.skipped;
  if (skipped > 0) {
    drawn.notes.push_back("the pole-figure files: " + std::to_string(skipped) +
                          (skipped == 1 ? " record" : " records") + " not finite, skipped");
  }
  const std::filesystem::path orientations =
      std::filesystem::path(given.input) / runtime::kOrientationFileName;
  // With an error code is_regular_file returns false instead of throwing, so a directory without
  // the orientation file, or one that cannot be examined, just gets no short-run note.
  std::error_code ignored;
  // The grain count is compared with the orientation file only when figure.outOfStep is empty;
  // otherwise the two need not belong together and the comparison would say nothing about a run
  // cut short.
  if (figure.outOfStep.empty() && std::filesystem::is_regular_file(orientations, ignored)) {
    // The orientations note, when there is one, takes the lowest line at the foot, so the
    // short-run note has to go one line higher.
    const std::size_t notes = figure.orientationsNote.empty() ? 0 : 1;
    add_short_run_note(drawn, orientations, static_cast<std::size_t>(figure.grainCount), notes);
  }
  return drawn;
}

// Two checks in turn: first whether the files hold any record at all, then whether a single series
// is empty, so that the message can name that file.
Drawn section(const Given& given) {
  const EulerSection section =
      load_euler_section(given.input, given.integer("variant"), picture_threads(given.threads));
  if (record_count(section) == 0) nothing_to_draw("the Euler-angle files are empty");
  for (const SectionSeries& series : section.series) {
    // The three counts together tell an empty file from one with nothing in the section. A series
    // with 0 in the section, 0 skipped and 500 outside is kept and drawn; 0, 0 and 0 is refused.
    if (series.inSection + static_cast<std::size_t>(series.skipped + series.outside) == 0) {
      nothing_to_draw(series.file + " is empty");
    }
  }
  Drawn drawn{draw_euler_section(section), {}, {}, {}};
  int skipped = 0;
  for (const SectionSeries& series : section.series) skipped += series.skipped;
  if (skipped > 0) {
    drawn.notes.push_back("the Euler-angle files: " + std::to_string(skipped) +
                          (skipped == 1 ? " record" : " records") + " not finite, skipped");
  }
  return drawn;
}

// Rows with values that are not finite do not stop the drawing; they are counted afterwards for
// the note. Only a file without a row is refused.
Drawn sweep(const Given& given) {
  const StrainSweep sweep = load_strain_sweep(given.input);
  if (sweep.rows.empty()) nothing_to_draw(runtime::display_name(given.input) + " is empty");
  Drawn drawn{draw_strain_sweep(sweep), {}, {}, {}};
  int notFinite = 0;
  for (const Record& row : sweep.rows) {
    // Counts by curve, pairing value[0] with value[1], value[2] and value[3] in turn. A row whose
    // value[0] is not finite adds 3, since it spoils a point on all three curves; a row where only
    // value[2] is not finite adds 1.
    for (int s = 1; s <= 3; ++s) {
      if (!std::isfinite(row.value[0]) || !std::isfinite(row.value[s])) ++notFinite;
    }
  }
  if (notFinite > 0) {
    drawn.notes.push_back(sweep.file + ": " + std::to_string(notFinite) +
                          (notFinite == 1 ? " value" : " values") + " not finite, skipped");
  }
  return drawn;
}

Drawn evolution(const Given& given) {
  const Evolution table = load_evolution(given.input);
  if (table.rows.empty()) nothing_to_draw(runtime::display_name(given.input) + " has no row");
  // Only the picture is filled in; this routine has no notes or data to pass on.
  return {draw_evolution(table), {}, {}, {}};
}

Drawn surface(const Given& given) {
  const StrainSurface surface = load_strain_surface(given.input);
  // Skipped and zero records count as content. A file of 4 records that are all not finite gives a
  // picture without points and the note "4 records not finite, skipped", not the message that it
  // is empty.
  if (surface.points.empty() && surface.skipped == 0 && surface.zero == 0) {
    nothing_to_draw(runtime::display_name(given.input) + " is empty");
  }
  Drawn drawn{draw_strain_surface(surface), {}, {}, {}};
  if (surface.skipped > 0) {
    drawn.notes.push_back(runtime::display_name(given.input) + ": " +
                          std::to_string(surface.skipped) +
                          (surface.skipped == 1 ? " record" : " records") + " not finite, skipped");
  }
  return drawn;
}

// Works in two steps, counting the poles of the chosen part into cells and then turning the cells
// into the density grid. The family, halfwidth and choice are kept in the figure, so that
// counting, density, drawing and data text all use the same values.
Drawn density(const Given& given) {
  const TextureInput input = picture_input(given);
  DensityFigure figure;
  figure.family = given.integer("family");
  figure.halfwidthDeg = given.number("halfwidth");
  // Any word other than "stereographic" gives the equal-area projection here, so a further
  // projection needs its own case as well as its word in the option.
  figure.projection = given.text("projection") == "stereographic" ? Projection::stereographic
                                                                  : Projection::equal_area;
  // The part depends on the input as well as on the words: a part option is refused for a file of
  // one part, so the input has to be read first.
  figure.choice = given.part_of(input);
  // The halfwidth already matters for the counting, because it sets how finely the cells are
  // subdivided. It must be the same halfwidth that pole_density gets below; changing it means
  // counting again.
  const PoleCells counted =
      count_poles(input, figure.family, figure.choice, picture_threads(given.threads),
                  cell_subdivisions(figure.halfwidthDeg));
  // Tested before the density is computed, which divides by the total weight.
  if (counted.grains == 0) nothing_to_draw(counted.file + " holds no grain");
  figure.file = counted.file;
  figure.grid =
      pole_density(counted, figure.halfwidthDeg, figure.choice, picture_threads(given.threads));
  Drawn drawn{draw_density_figure(figure), {}, input.notes, {}};
  // The 1 keeps the lowest line at the foot free for a note already there, so this one stands 34
  // above the foot. A measured texture has no run to be cut short.
  if (input.is_run()) add_short_run_note(drawn, input.file, counted.grains, 1);
  if (const auto note = skipped_rows_note(counted.file, counted.skipped)) {
    add_foot_note(drawn, *note);
  }
  // Asks whether the option was given, not what its value is, so the text is built only on
  // request. It is handed back in the Drawn; this routine writes no file.
  if (given.given("data"))
    drawn.data = density_data_text(figure.grid, figure.family, figure.halfwidthDeg, figure.choice,
                                   figure.file);
  return drawn;
}

Drawn section45(const Given& given) {
  const TextureInput input = picture_input(given);
  const TexturePart part = given.part_of(input);
  // A run is streamed from its file on several threads, while a measured texture has its
  // orientations taken from the input already read. Both ways give the same type, so the checks
  // and the drawing below serve both.
  const OrientationSection section =
      input.is_run() ? stream_orientation_section(input.file, part, picture_threads(given.threads))
                     : build_orientation_section(measured_orientations(input), part);
  // This test must come before the next one: a file without a grain has no orientation either and
  // would otherwise be reported as lacking weight in the chosen part.
  if (section.grainCount == 0) nothing_to_draw(section.file + " holds no grain");
  // The file has grains but the chosen part has none of the weight, so the message names the part
  // and not an empty file.
  if (section.orientations == 0) {
    throw runtime::PlotError(section.file + " has no orientation with weight in " +
                             section.choice.description());
  }
  Drawn drawn{draw_orientation_section(section), {}, input.notes, {}};
  if (input.is_run()) {
    add_short_run_note(drawn, input.file, static_cast<std::size_t>(section.grainCount), 1);
  }
  // The legend counts them; why, on standard error.
  if (const auto note = skipped_rows_note(section.file, section.skippedRows)) {
    drawn.notes.push_back(*note);
  }
  return drawn;
}

// The texture pictures fill their pages to the foot: a run cut short is said on a line the page
// grows by.
Drawn with_short_run_note(Drawn drawn, const Given& given) {
  // A map or an orientation list passes through unchanged: the file looked for below belongs to a
  // run's directory.
  if (!names_run(given.input)) return drawn;
  const std::filesystem::path file =
      std::filesystem::path(given.input) / runtime::kOrientationFileName;
  if (short_run_note(file, drawn.grains)) {
    // The page must grow before the note is placed, since the note is measured from the foot. A
    // page of 600 becomes 624 and the note stands at 608, below everything already drawn.
    drawn.picture.height += 24;
    add_short_run_note(drawn, file, drawn.grains);
  }
  return drawn;
}

// The command draws first and the note follows, because it needs the finished page height and the
// grain count that the command leaves in Drawn. The three routines below work the same way.
Drawn odf(const Given& given) {
  return with_short_run_note(draw_odf_command(given), given);
}

Drawn components(const Given& given) {
  return with_short_run_note(draw_components_command(given), given);
}

Drawn fibres(const Given& given) {
  return with_short_run_note(draw_fibres_command(given), given);
}

Drawn ipf(const Given& given) {
  return with_short_run_note(draw_ipf_command(given), given);
}

// The options of a picture of ORIENTATIONS.TXT, and those of reading a measured texture.
std::vector<PictureOption> with_reading(std::vector<PictureOption> options) {
  // The list returned by reading() lives until the loop ends, so its options can be moved out of
  // it. They go after the picture's own options, which leaves the order of the words that pick a
  // part as the row wrote it.
  for (PictureOption& option : option::reading()) options.push_back(std::move(option));
  return options;
}

// Takes two inputs and a part for each, so it passes its own options on instead of using the
// single part held by Given.
Drawn compare(const Given& given) {
  CompareOptions options;
  options.a = given.input;
  options.b = given.secondInput;
  // The result is used without a test, so both texts, the defaults included, must already be words
  // that parse_texture_part accepts, such as "matrix" or "variant:3".
  options.partA = *parse_texture_part(given.text("part-a"));
  options.partB = *parse_texture_part(given.text("part-b"));
  options.threads = given.threads;
  return draw_compare_command(options);
}

// Every row is made once, at the first call (the options hold strings and lists).
const std::vector<PictureRow>& rows() {
  using namespace option;
  // Lives until the program ends and is never changed, so the pointers and spans handed out below
  // stay valid. The values stand in the order of PictureRow's fields; the last, the number of
  // inputs, is left at 1 except for compare. A row with an empty default input needs the text that
  // says what is missing. Limits belong to the row: halfwidth is made with 20 for density and ipf,
  // and with 30 for odf and fibres.
  static const std::vector<PictureRow> pictures = {
      {"poles",
       ".",
       "",
       "poles.svg",
       {variant_rank(), family(0, "the one in DIR")},
       "poles [DIR] [--variant N] [--family F]",
       "pole figure of 100-, 110- or 111-MATRIX.TXT and its -TWIN-01..12.TXT files;\n"
       "with ORIENTATIONS.TXT of the run in DIR, only the variants with volume are drawn",
       poles},
      {"section",
       ".",
       "",
       "section.svg",
       {variant_rank()},
       "section [DIR] [--variant N]",
       "phi2 = 45 degree section of PHIS-MATRIX.TXT and PHIS-TWIN-01..12.TXT, records\n"
       "with 40 <= phi2 <= 45; these angles are folded, which places about half of\n"
       "the grains wrongly (section45 is sound)",
       section},
      {"sweep",
       "",
       "the strain file to draw, for instance STRAIN-CUBE.TXT",
       "sweep.svg",
       {},
       "sweep FILE",
       "true strains E1, E2, E3 against the scatter angle of a strainsweep file such\n"
       "as STRAIN-GOSS.TXT or a-FIBRE.TXT",
       sweep},
      {"surface",
       runtime::kDirectionFileName,
       "",
       "surface.svg",
       {},
       "surface [FILE]",
       "strain surface of axisprobe's FILE (default ALL-DIRECTION.TXT): stereographic\n"
       "map in crystal axes, coloured by the magnitude of the strain",
       surface},
      {"evolution",
       runtime::kEvolutionFileName,
       "",
       "evolution.svg",
       {},
       "evolution [FILE]",
       "twinning against strain from texevolve's FILE (default EVOLUTION.TXT): the\n"
       "accumulated twin fraction, the reoriented fraction and the twin share of the shear",
       evolution},
      {"density", ".", "", "density.png",
       with_reading({family(kDefaultDensityFamily), halfwidth(20.0, kDefaultHalfwidthDeg),
                     projection(), data(), matrix(), twins(), variant_part(), unweighted()}),
       "density [DIR | FILE] [--family F] [--halfwidth DEG] [--projection P] [--data FILE]\n"
       "        [--matrix | --twins | --variant N] [--unweighted]",
       "pole-figure density in MRD of the {F} poles (default {111}) of ORIENTATIONS.TXT\n"
       "(texpole --orientations), upper hemisphere, RD right, TD up: grains and operating\n"
       "twins, or the part chosen, weighted by volume (--unweighted: counted)",
       density},
      {"section45", ".", "", "section45.png",
       with_reading({matrix(), twins(), variant_part(), unweighted()}),
       "section45 [DIR | FILE] [--matrix | --twins | --variant N]\n"
       "        [--unweighted]",
       "phi2 = 45 degree section of ORIENTATIONS.TXT, every orientation reduced by\n"
       "cubic crystal and orthorhombic sample symmetry, copies within 45 +- 5 degrees",
       section45},
      {"odf", ".", "", "odf.png",
       with_reading({sections(), halfwidth(30.0, kDefaultOdfHalfwidthDeg), sample_symmetry(),
                     data(), matrix(), twins(), variant_part(), before()}),
       "odf [DIR | FILE] [--sections LIST] [--halfwidth DEG] [--sample-symmetry S] [--data FILE]\n"
       "        [--matrix | --twins | --variant N | --before]",
       "sections of the orientation distribution function of ORIENTATIONS.TXT in MRD at\n"
       "phi2 = 0, 45, 65 degrees (or LIST), kernel density estimate with cubic crystal\n"
       "and orthorhombic sample symmetry; prints the maximum and the texture index J",
       odf},
      {"components", ".", "", "components.png",
       with_reading({radius(kDefaultComponentRadiusDeg), data(), overlap(), component(),
                     bootstrap(), seed()}),
       "components [DIR | FILE] [--radius DEG] [--data FILE] [--overlap]\n"
       "        [--component N=A,B,C]... [--bootstrap N] [--seed N]",
       "volume fractions of Cube, Goss, Brass, Copper, S, Rotated cube and each twin\n"
       "orientation of the first four, each orientation counted once for the nearest\n"
       "centre within 15 degrees (or DEG), before and after twinning: a bar chart, and\n"
       "the table on standard output",
       components},
      {"fibres", ".", "", "fibres.png",
       with_reading({halfwidth(30.0, kDefaultOdfHalfwidthDeg), data(), matrix(), twins(),
                     variant_part(), before()}),
       "fibres [DIR | FILE] [--halfwidth DEG] [--data FILE]\n"
       "        [--matrix | --twins | --variant N | --before]",
       "the ODF of ORIENTATIONS.TXT in MRD along the alpha, beta and tau fibres of\n"
       "rolling textures, before and after twinning (or the part chosen; of a map or a\n"
       "list FILE its one texture), the components on them marked",
       fibres},
      {"ipf", ".", "", "ipf.png",
       with_reading({axis(), halfwidth(20.0, kDefaultHalfwidthDeg), data(), matrix(), twins(),
                     variant_part(), before()}),
       "ipf [DIR | FILE] [--axis RD|TD|ND] [--halfwidth DEG] [--data FILE]\n"
       "        [--matrix | --twins | --variant N | --before]",
       "inverse pole figure of a sample axis (default RD) from ORIENTATIONS.TXT: density\n"
       "in MRD in the standard triangle, contours of the largest twinning Schmid factor\n"
       "for uniaxial loading along the axis",
       ipf},
      {"compare",
       "",
       "two textures, A and B, each a texpole run, a map or an orientation list",
       "compare.png",
       {part_of("part-a", "A's part: after, matrix, twins, variant:N or before"),
        part_of("part-b", "the part of B, as --part-a"), data()},
       "compare A B [--part-a P] [--part-b P] [--data FILE]",
       "texture A against B, each a texpole run (its part P, default after), a map or an\n"
       "orientation list: the ODF sections of f_A - f_B in MRD, the component fractions of\n"
       "both, the texture difference (the integral of (f_A - f_B)^2) and their correlation",
       compare,
       2},
  };
  return pictures;
}

}  // namespace

// The pointer leads into this row's own list, so it holds as long as the row does. For the rows of
// the table that is the whole program; for a copied row it ends with the copy.
const PictureOption* PictureRow::option(std::string_view name) const {
  for (const PictureOption& option : options) {
    if (option.declared.name == name) return &option;
  }
  return nullptr;
}

std::span<const PictureRow> picture_rows() {
  return rows();
}

// The word must match exactly, capitals included: "Poles" or "pole" gives nullptr, which the
// caller has to test.
const PictureRow* find_picture(std::string_view word) {
  for (const PictureRow& row : rows()) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

// Collects the words first, because the separator depends on which word is the last. The order is
// that of the table, and an option no picture takes gives an empty string.
std::string pictures_taking(std::string_view optionName) {
  std::vector<std::string_view> words;
  for (const PictureRow& row : rows()) {
    if (row.option(optionName) != nullptr) words.push_back(row.word);
  }
  std::string list;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // The last word is joined by "and", the earlier ones by commas, and the first has nothing
    // before it. For "family" there are two words, so k = 1 is already the last: "poles and
    // density". For "data" there are six: "density, odf, components, fibres, ipf and compare".
    if (k > 0) list += k + 1 == words.size() ? " and " : ", ";
    list += words[k];
  }
  return list;
}

}  // namespace twinplot
