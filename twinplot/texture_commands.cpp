// The texture commands: read ORIENTATIONS.TXT, take the part, compute, draw.
#include "twinplot/texture_commands.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "canvas/legend.h"
#include "maps/read_options.h"
#include "runtime/command_line.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/inverse_pole_figure.h"
#include "texture/odf.h"
#include "texture/odf_fibres.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"
#include "texture/texture_components.h"
#include "texture/weight_scale.h"
#include "twinplot/components_figure.h"
#include "twinplot/fibres_figure.h"
#include "twinplot/ipf_figure.h"
#include "twinplot/odf_figure.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

// What a block of the file adds: per row that can count, its row and the value computed from
// its orientation on the reader's thread.
template <class Value>
struct PartBlock {
  // The row is kept beside its value because the merging step on the calling thread still needs
  // its weight and variant.
  struct Item {
    OrientationRow row;
    Value value;
  };
  // The row callback in stream_rows fills only this list; the three counters below are read when
  // the block is merged.
  std::vector<Item> items;
  int grainCount = 0;
  int skipped = 0;
  // A subset of skipped, not an addition to it: with skipped 5 and skippedWeights 2, the merge
  // reports 2 bad weights and 3 bad angles.
  int skippedWeights = 0;
};

// What a pass over the file leaves besides the values handed to use: totals summed over all
// blocks, complete only when the stream has ended.
struct Streamed {
  std::string file;  // as shown
  long long grains = 0;
  SkippedRows skipped;
};

// Adds the note to a finished picture, and leaves the picture unchanged when no note is due.
Drawn with_skipped_note(Drawn drawn, const Streamed& streamed) {
  if (const auto note = skipped_rows_note(streamed.file, streamed.skipped)) {
    add_foot_note(drawn, *note);
  }
  return drawn;
}

// The rows of the input (ORIENTATIONS.TXT of DIR through the streaming reader, or a measured
// texture): value(angles) on the reader's threads
// for each row that takes(row) lets through (where needs(row) says it needs one), then
// use(row, value) on the calling thread in file order.
template <class Value, class Takes, class Needs, class ValueOf, class Use>
Streamed stream_rows(const Given& given, const TextureInput& input, Takes&& takes, Needs&& needs,
                     ValueOf&& valueOf, Use&& use) {
  Streamed streamed{runtime::display_name(input.file), 0, {}};
  // The first callback runs on the reader's threads and writes only to its own block, so takes,
  // needs and valueOf must be callable from several threads at once. The second runs on the
  // calling thread, so use may change shared state without a lock.
  stream_texture_rows<PartBlock<Value>>(
      input, picture_threads(given.threads),
      [&](const OrientationRow& row, PartBlock<Value>& block) {
        if (!takes(row)) return;
        // A row that needs no value is still passed on, with a default Value, so use sees every
        // row that takes accepted and must not rely on the value of such a row.
        block.items.push_back({row, needs(row) ? valueOf(row.angles) : Value{}});
      },
      [&](PartBlock<Value>& block) {
        streamed.grains += block.grainCount;
        streamed.skipped.weights += static_cast<std::size_t>(block.skippedWeights);
        streamed.skipped.angles += static_cast<std::size_t>(block.skipped - block.skippedWeights);
        for (const auto& item : block.items) use(item.row, item.value);
      });
  // This counts the grains of the file, not the rows taken: a file with grains but none in the
  // chosen part passes here and is refused by stream_part.
  if (streamed.grains == 0) {
    throw runtime::PlotError(
        streamed.file +
        " holds no grain: nothing to draw (a run of 0 grains, or one that failed?)");
  }
  return streamed;
}

// The part's weighted values: add(value, weight) in file order. Refuses a part with no
// orientation of weight above 0.
template <class Value, class ValueOf, class Add>
Streamed stream_part(const Given& given, const TextureInput& input, const TexturePart& part,
                     ValueOf&& valueOf, Add&& add) {
  PartMerger<Value> merger(part);
  std::size_t taken = 0;
  // Counts what the merger really hands over, which can differ from the number of rows read. Both
  // take and finish deliver through it.
  const auto counted = [&](const Value& value, double weight) {
    ++taken;
    add(value, weight);
  };
  // needs_value is asked on the reader's threads while take runs on the calling thread, so it must
  // not depend on anything that take changes.
  const Streamed streamed = stream_rows<Value>(
      given, input, [&](const OrientationRow& row) { return part_takes(part, row); },
      [&](const OrientationRow& row) { return merger.needs_value(row); }, valueOf,
      [&](const OrientationRow& row, const Value& value) { merger.take(row, value, counted); });
  // finish can still deliver values, so the test for an empty part has to come after it.
  merger.finish(counted);
  if (taken == 0) {
    throw runtime::PlotError(streamed.file + " has no orientation with weight in " +
                             texture_part_description(part));
  }
  return streamed;
}

}  // namespace

// The page grows first and the note is placed from the new bottom edge: a height of 500 becomes
// 524 and the note sits at 508, below the old picture. A further note would go under this one in
// the same way.
void add_foot_note(Drawn& drawn, const std::string& note) {
  drawn.picture.height += 24;
  legend_note(drawn.picture, 30.0, drawn.picture.height - 16.0, note);
  drawn.notes.push_back(note);
}

// Turns the command's options into an open input. Options are parsed and checked first, then
// tested against the kind of input, a run or a measured texture, and only then is the input
// opened.
TextureInput picture_input(const Given& given) {
  maps::GrainReadOptions reading;
  reading.twinned = false;    // drawn as measured, whatever the lattice of its phase
  std::string readingOption;  // the first reading option given
  for (const PictureOption& option : option::reading()) {
    // Only the first option found is kept, in the order of option::reading(), because the error
    // message names just one.
    if (given.given(option.declared.name) && readingOption.empty())
      readingOption = option.declared.name;
  }
  // These three keep the defaults of GrainReadOptions when not given. The flag and the two axes
  // below are read in any case, so they depend on the option table for a value.
  if (given.given("phase")) reading.phase = given.text("phase");
  if (given.given("min-ci")) reading.minCi = given.number("min-ci");
  if (given.given("columns")) reading.columns = maps::columns_option(given.text("columns"));
  reading.radians = given.flag("radians");
  reading.frame.rd = maps::axis_option("rd", given.text("rd"));
  reading.frame.nd = maps::axis_option("nd", given.text("nd"));
  // The frame is checked once both axes are set, since the check takes them together.
  maps::check_sample_frame(reading.frame);
  reading.threads = picture_threads(given.threads);
  // The words are checked before a long file is read.
  if (names_run(given.input)) {
    // A run accepts none of the reading options, so a single one is enough to refuse the command.
    if (!readingOption.empty()) {
      throw runtime::UsageError{"--" + readingOption + " reads a measured texture FILE (a list, " +
                                "an .ang, a .ctf or a table), not the run in " +
                                runtime::display_name(given.input)};
    }
  } else if (const PartKind kind = given.part().part; kind != PartKind::after) {
    // The last branch takes every kind not named before it, so a new PartKind needs its own word
    // here or the message will say "before".
    const char* word = kind == PartKind::matrix    ? "matrix"
                       : kind == PartKind::twins   ? "twins"
                       : kind == PartKind::variant ? "variant"
                                                   : "before";
    throw runtime::UsageError{"--" + std::string(word) + " picks a part of a run's " +
                              std::string(runtime::kOrientationFileName) + ": " +
                              runtime::display_name(given.input) +
                              " is a measured texture, drawn as it is (one part, no twinning)"};
  }
  TextureInput input = open_texture_input(given.input, reading);
  return input;
}

// Streams the chosen part into an orientation histogram, then estimates the ODF from the
// histogram, so memory does not have to hold every orientation at once. The picture, the data text
// and the summary all come from that one estimate.
Drawn draw_odf_command(const Given& given) {
  const double halfwidth = given.number("halfwidth");
  const SampleSymmetry symmetry = given.text("sample-symmetry") == "orthorhombic"
                                      ? SampleSymmetry::orthorhombic
                                      : SampleSymmetry::none;
  const TextureInput input = picture_input(given);
  const TexturePart part = given.part_of(input);
  // The cell size follows from the halfwidth, so the histogram and the kernel used below must be
  // given the same halfwidth.
  OrientationHistogram histogram(OrientationHistogram::cell_for_halfwidth(halfwidth), symmetry);
  using Entry = OrientationHistogram::Entry;
  WeightScale scale;
  const Streamed streamed = stream_part<Entry>(
      given, input, part,
      [&histogram](const kernel::BungeAngles& angles) {
        // Finding the entry is done on the reader's threads and must leave the histogram
        // unchanged. The weight 1.0 is a placeholder; the weight the merger delivers replaces it
        // before the entry is added.
        return histogram.entry_of({1.0, angles});
      },
      [&histogram, &scale](Entry entry, double weight) {
        // The order matters: take may move the scale, and a nonzero shift means that the weights
        // already in the histogram must be rescaled before one at the new scale is added.
        // Otherwise old and new weights would not be comparable.
        if (const int shift = scale.take(weight)) histogram.rescale(shift);
        entry.weight = scale.scaled(weight);
        histogram.add(entry);
      });
  // Closes the histogram after the last add and before the estimate reads it.
  histogram.finish();
  OdfFigure figure;
  figure.estimate = estimate_odf(histogram, odf_kernel(halfwidth, kOdfKernelCut),
                                 given.numbers("sections"), picture_threads(given.threads));
  figure.choice = part;
  figure.file = streamed.file;
  figure.grains = streamed.grains;
  return with_skipped_note(
      {draw_odf_figure(figure),
       odf_data_text(figure.estimate, figure.choice, figure.file, figure.grains), input.notes,
       odf_summary_text(figure.estimate), static_cast<std::size_t>(streamed.grains)},
      streamed);
}

// Tallies the orientations near each texture component, before and after twinning, in a single
// pass over the rows. The component rows and the test are settled first, because each orientation
// is reduced to a word of membership bits on the reader's threads and only those bits reach the
// tallies.
Drawn draw_components_command(const Given& given) {
  ComponentsFigure figure;
  ComponentTable& table = figure.table;
  table.radiusDeg = given.number("radius");
  table.count = given.flag("overlap") ? ComponentCount::overlap : ComponentCount::nearest;
  std::vector<ComponentCentre> added;
  for (const std::string& text : given.texts("component")) {
    added.push_back(*parse_component_centre(text));
  }
  // The way of counting decides which rows the table has, and the ComponentTest below gets the
  // same rows and the same way, so its bits match the tallies by position.
  table.rows = table.count == ComponentCount::overlap ? overlap_component_rows(added)
                                                      : nearest_component_rows(added);
  // The limit applies to the finished rows, not to the number of --component options. Membership
  // has to fit in one 64-bit word, and the check comes before the tallies are sized or the input
  // is read.
  if (table.rows.size() > kMostComponentRows) {
    throw runtime::UsageError{"--component: at most " + std::to_string(kMostComponentRows) +
                              " rows, and these components make " +
                              std::to_string(table.rows.size())};
  }
  table.before = ComponentTally(table.rows.size());
  table.after = ComponentTally(table.rows.size());
  table.resamples = given.integer("bootstrap");
  table.seed = static_cast<std::uint32_t>(given.integer("seed"));
  const ComponentTest test(table.radiusDeg, table.rows, table.count);
  const TextureInput input = picture_input(given);
  // One pass for both: every row that counts after twinning, and every grain's own row; with
  // --bootstrap each grain's rows kept as a unit to resample.
  const TexturePart before{PartKind::before, 0}, after{PartKind::after, 0};
  // Two mergers, because the two parts take different rows and each keeps its own state while the
  // rows go by.
  PartMerger<std::uint64_t> beforeMerger(before), afterMerger(after);
  // Both tallies at one scale: each percentage is a ratio within its own.
  WeightScale scale;
  // A shift rescales both tallies, whichever of them the weight is meant for. It must happen
  // before the add that uses the returned weight, which is why both add callbacks go through here.
  const auto at_scale = [&](double w) {
    if (const int shift = scale.take(w)) {
      table.before.rescale(shift);
      table.after.rescale(shift);
    }
    return scale.scaled(w);
  };
  const auto addBefore = [&](std::uint64_t bits, double w) { table.before.add(bits, at_scale(w)); };
  const auto addAfter = [&](std::uint64_t bits, double w) { table.after.add(bits, at_scale(w)); };
  ResampleUnits units;
  // Turns true at the first row of variant 0 and stays so. Rows before it belong to no unit and
  // are left out of the resampling, since beforeWeight would have no last element to add to.
  bool inUnit = false;
  // The filter is the part before twinning alone, so the later test for the part after twinning
  // sees only rows that this one lets through. A row refused here would be missing from both
  // tallies.
  const Streamed streamed = stream_rows<std::uint64_t>(
      given, input, [&](const OrientationRow& row) { return part_takes(before, row); },
      [](const OrientationRow&) { return true; },
      [&test](const kernel::BungeAngles& angles) { return test.membership(angles); },
      [&](const OrientationRow& row, std::uint64_t bits) {
        // The same bits serve both tallies, so the angles of a row are tested against the
        // components once.
        beforeMerger.take(row, bits, addBefore);
        if (part_takes(after, row)) afterMerger.take(row, bits, addAfter);
        if (table.resamples == 0) return;
        // A row of variant 0 opens a unit, and the rows after it add their weight to that unit
        // until the next variant 0, so this needs file order. For rows of weight 0.7, 0.2 and 0.1
        // with variants 0, 1 and 2, one unit is opened with 0.7 and its before weight then grows
        // by 0.2 and 0.1.
        if (row.variant == 0) {
          units.add_unit(bits, row.weight);
          inUnit = true;
        } else if (inUnit) {
          units.beforeWeight.back() += row.weight;
        }
        // This covers the opening row as well as its variants, each with its own bits, while the
        // before side keeps only the bits of the opening row.
        if (inUnit && part_takes(after, row)) units.add_after(bits, row.weight);
      });
  // Both mergers must be finished before the totals are tested, as they may still deliver weight.
  beforeMerger.finish(addBefore);
  afterMerger.finish(addAfter);
  // Written as "not above 0" so that a NaN total is refused too.
  if (!(table.after.total > 0.0) || !(table.before.total > 0.0)) {
    throw runtime::PlotError(streamed.file + " has no orientation with weight");
  }
  const std::filesystem::path file =
      std::filesystem::path(given.input) / runtime::kOrientationFileName;
  // A header without the key gives an empty optional, which is not equal to "yes", so the flag is
  // then false.
  table.mapPoints =
      run_header_value(file, runtime::kRunMapKey) == std::optional<std::string>("yes");
  if (table.resamples > 0) {
    table.intervals = bootstrap_intervals(units, table.rows.size(), table.resamples, table.seed,
                                          picture_threads(given.threads));
  }
  figure.file = streamed.file;
  figure.grains = streamed.grains;
  // Recorded for the figure only: both tallies above are made whatever part was chosen.
  figure.counted = given.part_of(input);
  return with_skipped_note({draw_components_figure(figure), component_data_text(table), input.notes,
                            component_table_text(table), static_cast<std::size_t>(streamed.grains)},
                           streamed);
}

// Estimates the density along the fibres from histograms with orthorhombic sample symmetry. A
// measured texture or a chosen part of a run gives one histogram and one set of curves; a run with
// no narrower choice gives two, before and after twinning, from one pass.
Drawn draw_fibres_command(const Given& given) {
  const double halfwidth = given.number("halfwidth");
  const double cell = OrientationHistogram::cell_for_halfwidth(halfwidth);
  const OdfKernel kernel = odf_kernel(halfwidth, kOdfKernelCut);
  const int threads = picture_threads(given.threads);
  const TextureInput input = picture_input(given);
  using Entry = OrientationHistogram::Entry;
  FibresFigure figure;
  figure.halfwidthDeg = halfwidth;
  // is_run is tested first, so a measured texture goes this way whatever part is given.
  if (!input.is_run() || !given.part().is_every_row()) {
    // One part: a measured texture as it is, or the part of a run chosen, as odf takes it.
    const TexturePart part = input.part(given.part());
    OrientationHistogram histogram(cell, SampleSymmetry::orthorhombic);
    const Streamed streamed = stream_part<Entry>(
        given, input, part,
        [&histogram](const kernel::BungeAngles& angles) {
          return histogram.entry_of({1.0, angles});
        },
        [&histogram](Entry entry, double weight) {
          entry.weight = weight;
          histogram.add(entry);
        });
    histogram.finish();
    // The single part goes in figure.after; figure.before keeps its default, and figure.part
    // carries the description of what was counted.
    figure.after = odf_fibres(histogram, kernel, threads);
    figure.file = streamed.file;
    figure.grains = streamed.grains;
    figure.counted = part;
    figure.part = texture_part_description(part);
    // The empty fourth member is where the odf and components commands put their summary text.
    return {draw_fibres_figure(figure),
            fibres_data_text(figure),
            input.notes,
            {},
            static_cast<std::size_t>(streamed.grains)};
  }
  // Both histograms must have the same cell size and symmetry, because an entry computed with one
  // of them is added to both.
  OrientationHistogram before(cell, SampleSymmetry::orthorhombic),
      after(cell, SampleSymmetry::orthorhombic);
  // One pass for both parts, as the components take them.
  const TexturePart grains{PartKind::before, 0}, all{PartKind::after, 0};
  PartMerger<Entry> beforeMerger(grains), afterMerger(all);
  const auto addBefore = [&](Entry entry, double w) {
    entry.weight = w;
    before.add(entry);
  };
  const auto addAfter = [&](Entry entry, double w) {
    entry.weight = w;
    after.add(entry);
  };
  const Streamed streamed = stream_rows<Entry>(
      given, input, [&](const OrientationRow& row) { return part_takes(grains, row); },
      [](const OrientationRow&) { return true; },
      [&after](const kernel::BungeAngles& angles) {
        // Asked of one histogram only; the entry holds for the other as well, which saves a second
        // search for each row.
        return after.entry_of({1.0, angles});
      },
      [&](const OrientationRow& row, const Entry& entry) {
        // Each add callback takes its Entry by value and sets the weight on its own copy, so the
        // weight of one part does not leak into the other.
        beforeMerger.take(row, entry, addBefore);
        if (part_takes(all, row)) afterMerger.take(row, entry, addAfter);
      });
  beforeMerger.finish(addBefore);
  afterMerger.finish(addAfter);
  // Both totals must be above 0, as the figure compares the two parts; a NaN total is refused as
  // well.
  if (!(before.total_weight() > 0.0) || !(after.total_weight() > 0.0)) {
    throw runtime::PlotError(streamed.file + " has no orientation with weight");
  }
  before.finish();
  after.finish();
  figure.before = odf_fibres(before, kernel, threads);
  figure.after = odf_fibres(after, kernel, threads);
  figure.file = streamed.file;
  figure.grains = streamed.grains;
  figure.counted = input.part({});
  return {draw_fibres_figure(figure),
          fibres_data_text(figure),
          input.notes,
          {},
          static_cast<std::size_t>(streamed.grains)};
}

// Reduces each orientation to the direction of one sample axis in the crystal triangle, gathers
// these directions in cells by weight, and smooths the cells into a density.
Drawn draw_ipf_command(const Given& given) {
  // The number is cast without a lookup, so the values of SampleAxis must agree with the numbers
  // the option accepts.
  const auto axis = static_cast<SampleAxis>(given.integer("axis"));
  const TextureInput input = picture_input(given);
  const TexturePart part = given.part_of(input);
  AxisCells cells(axis);
  WeightScale scale;
  const Streamed streamed = stream_part<kernel::Vec3>(
      given, input, part,
      [axis](const kernel::BungeAngles& angles) { return axis_in_triangle(angles, axis); },
      [&cells, &scale](const kernel::Vec3& direction, double weight) {
        // As for the ODF, the cells already filled are brought to the new scale before the next
        // weight is added.
        if (const int shift = scale.take(weight)) cells.rescale(shift);
        cells.add(direction, scale.scaled(weight));
      });
  IpfFigure ipf;
  ipf.figure = axis_density(cells, given.number("halfwidth"), picture_threads(given.threads));
  // A measured texture is drawn in tension, as a run's file that does not say.
  ipf.figure.loading =
      input.is_run() ? loading_of_orientation_file(input.file) : UniaxialLoading::tension;
  ipf.figure.choice = part;
  ipf.figure.file = streamed.file;
  ipf.grains = streamed.grains;
  return with_skipped_note({draw_ipf_figure(ipf),
                            ipf_data_text(ipf.figure),
                            input.notes,
                            {},
                            static_cast<std::size_t>(streamed.grains)},
                           streamed);
}

}  // namespace twinplot
