// The pole-figure scatter picture. The files hold the projected points (X along sample axis 1,
// Y along sample axis 2, both hemispheres folded into the disc), so no projection is done
// here: a point (X, Y) is drawn at centre + radius * (X, -Y) in page coordinates. Above the
// marker cap only every k-th grain is drawn, its matrix and twins alike.
#include "twinplot/pole_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas/disc_frame.h"
#include "canvas/legend.h"
#include "canvas/palette.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/orientations.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"
#include "texture/thinning.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

constexpr DiscPage kPage = kScatterPage;
constexpr Disc kDisc = kPage.disc;
constexpr double kLegendX = 615.0;

bool empty_file(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) &&
         std::filesystem::file_size(file, error) == 0;
}

int find_family(const std::filesystem::path& dir) {
  std::vector<int> found;
  std::vector<int> empty;
  for (int family : runtime::kPoleFamilies) {
    const std::filesystem::path file = dir / runtime::pole_file_name(family, 0);
    if (!std::filesystem::exists(file)) continue;
    (empty_file(file) ? empty : found).push_back(family);
  }
  if (found.empty() && empty.empty()) {
    std::string names;
    for (int family : runtime::kPoleFamilies) {
      names += (names.empty() ? "" : ", ") + runtime::pole_file_name(family, 0);
    }
    throw runtime::PlotError("no pole-figure files in " + runtime::display_name(dir) +
                             ": found none of " + names);
  }
  if (found.empty()) {
    throw runtime::PlotError(
        runtime::display_name(dir / runtime::pole_file_name(empty.front(), 0)) +
        " is empty: a run of 0 grains, or one that failed, has no poles to draw");
  }
  std::string families;
  for (int family : found) families += (families.empty() ? "" : ", ") + std::to_string(family);
  if (!empty.empty()) {
    // Most likely a second run in the same folder that stopped: which run is meant is the user's
    // to say.
    throw runtime::PlotError(
        runtime::display_name(dir / runtime::pole_file_name(empty.front(), 0)) +
        " is empty (a run of 0 grains, or one that failed), beside the pole-figure "
        "files of the family " +
        families + ": choose one with --family");
  }
  if (found.size() > 1) {
    throw runtime::PlotError(runtime::display_name(dir) +
                             " holds the pole-figure files of the families " + families +
                             ": choose one with --family");
  }
  return found.front();
}

// The records of a series file, streamed: the finite records of every step-th grain among
// the first `used`, and the records among them that are not finite. The rest of the file is
// checked as well.
void read_series(const std::filesystem::path& file, std::size_t used, std::size_t perGrain,
                 std::size_t step, int threads, PoleSeries& series) {
  std::size_t next = 0;
  stream_lines<std::vector<std::array<double, 2>>>(
      file, series.file, threads,
      [](const LineBlock& block, std::vector<std::array<double, 2>>& part) {
        for_each_line(block, [&part](std::string_view line, std::size_t lineInBlock) {
          const Record record = parse_record(line, 2, lineInBlock);
          part.push_back(record.finite() ? std::array<double, 2>{record.value[0], record.value[1]}
                                         : std::array<double, 2>{NAN, NAN});
        });
      },
      [&](std::vector<std::array<double, 2>>& part) {
        for (const auto& xy : part) {
          const std::size_t i = next++;
          if (i >= used) continue;
          if (std::isnan(xy[0])) {
            ++series.skipped;
          } else if ((i / perGrain) % step == 0) {
            series.drawn.push_back(xy);
          }
        }
      });
}

std::string series_class(int rank) {
  if (rank == 0) return "pole matrix";
  char name[32];
  std::snprintf(name, sizeof name, "pole variant-%02d", rank);
  return name;
}

// The variants without volume in ORIENTATIONS.TXT beside the files, if it is of this run.
void use_orientations(const std::filesystem::path& dir, int matrixGrains, int threads,
                      PoleFigure& figure) {
  const std::filesystem::path file = dir / runtime::kOrientationFileName;
  if (!std::filesystem::exists(file)) return;
  struct Part {
    int grainCount = 0;
    int skipped = 0;
    std::array<bool, runtime::kTwinVariantCount> carries{};
  };
  Part whole;
  try {
    check_orientation_file(file);
    stream_orientations<Part>(
        file, threads,
        [](const OrientationRow& row, Part& part) {
          if (row.variant > 0 && row.weight > 0.0) {
            part.carries[static_cast<std::size_t>(row.variant - 1)] = true;
          }
        },
        [&whole](Part& part) {
          whole.grainCount += part.grainCount;
          for (std::size_t k = 0; k < whole.carries.size(); ++k) {
            whole.carries[k] = whole.carries[k] || part.carries[k];
          }
        });
  } catch (const runtime::PlotError&) {
    figure.orientationsNote =
        std::string(runtime::kOrientationFileName) + " not read: all variants drawn";
    return;
  }
  if (whole.grainCount != matrixGrains) {
    figure.orientationsNote = std::string(runtime::kOrientationFileName) + " is of another run (" +
                              plural(whole.grainCount, "grain", "grains") + "): all variants drawn";
    return;
  }
  for (int rank = 1; rank <= runtime::kTwinVariantCount; ++rank) {
    if (!whole.carries[static_cast<std::size_t>(rank - 1)]) {
      figure.ranksWithoutVolume.push_back(rank);
    }
  }
}

// Pole files of one run hold the same records; a run cut short can leave them out of step.
std::vector<std::string> out_of_step_lines(const PoleFigure& figure) {
  std::vector<std::string> lines;
  bool inStep = true;
  for (const PoleSeries& series : figure.series) {
    inStep = inStep && series.records == figure.series.front().records;
  }
  if (inStep) return lines;
  lines.push_back("the pole files are out of step (a run cut short?): drawn up to the shortest, " +
                  plural(static_cast<long long>(figure.usedRecords), "record", "records"));
  for (const PoleSeries& series : figure.series) {
    lines.push_back(series.file + ": " +
                    plural(static_cast<long long>(series.records), "record", "records"));
  }
  return lines;
}

bool without_volume(const PoleFigure& figure, int rank) {
  for (int r : figure.ranksWithoutVolume) {
    if (r == rank) return true;
  }
  return false;
}

}  // namespace

int poles_of_family(int family) {
  switch (family) {
    case 100:
      return 6;
    case 110:
      return 12;
    case 111:
      return 8;
  }
  return 0;
}

PoleFigure load_pole_figure(const std::filesystem::path& dir, int family, int variant,
                            int threads) {
  check_input_folder(dir);
  PoleFigure figure;
  figure.family = family == 0 ? find_family(dir) : family;
  figure.variant = variant;
  const std::size_t perGrain = static_cast<std::size_t>(poles_of_family(figure.family));

  // First the records of each file, then one pass over each that keeps what is drawn.
  std::vector<std::filesystem::path> files;
  const auto add_series = [&](int rank) {
    const std::filesystem::path file = dir / runtime::pole_file_name(figure.family, rank);
    check_input_file(file);
    PoleSeries series;
    series.rank = rank;
    series.file = runtime::display_name(file);
    series.records = count_lines(file, series.file, threads);
    figure.series.push_back(std::move(series));
    files.push_back(file);
  };
  add_series(0);
  if (variant == 0) {
    use_orientations(dir, static_cast<int>(figure.series.front().records / perGrain), threads,
                     figure);
  }
  for (int rank = 1; rank <= runtime::kTwinVariantCount; ++rank) {
    if ((variant == 0 && !without_volume(figure, rank)) || variant == rank) add_series(rank);
  }
  figure.usedRecords = figure.series.front().records;
  for (const PoleSeries& series : figure.series) {
    figure.usedRecords = std::min(figure.usedRecords, series.records);
  }
  figure.grainCount = static_cast<int>(figure.usedRecords / perGrain);
  figure.lastGrainIncomplete = figure.usedRecords % perGrain != 0;
  figure.outOfStep = out_of_step_lines(figure);
  figure.step = thinning_step(figure.usedRecords * figure.series.size());
  for (std::size_t s = 0; s < figure.series.size(); ++s) {
    read_series(files[s], figure.usedRecords, perGrain, figure.step, threads, figure.series[s]);
  }
  return figure;
}

Picture draw_pole_figure(const PoleFigure& figure) {
  Picture picture;
  picture.width = kPage.width;
  picture.height = kPage.height;

  std::string title = "{" + std::to_string(figure.family) + "} pole figure, " +
                      plural(figure.grainCount, "grain", "grains");
  if (figure.lastGrainIncomplete) title += " (and an incomplete one)";
  if (figure.variant != 0) title += ", matrix and variant " + std::to_string(figure.variant);
  draw_title(picture, title,
             "stereographic projection along ND; RD = sample axis 1, −TD = sample axis 2 "
             "(d × n), ND = sample axis 3");
  draw_disc_frame(picture, kDisc, {"#bbbbbb", 1.0, 4.0});

  const std::size_t step = figure.step;
  std::vector<std::size_t> drawn(figure.series.size(), 0);
  std::vector<std::vector<Point>> points(figure.series.size());
  std::size_t offPage = 0;  // finite records whose point no picture can hold
  for (std::size_t s = 0; s < figure.series.size(); ++s) {
    for (const auto& xy : figure.series[s].drawn) {
      const Point point = kDisc.page_point(xy[0], xy[1]);
      if (drawable(point)) {
        points[s].push_back(point);
      } else {
        ++offPage;
      }
    }
    drawn[s] = points[s].size();
  }
  std::size_t allDrawn = 0;
  for (std::size_t n : drawn) allDrawn += n;
  const double r = marker_radius(allDrawn, kPage.largestMarkerRadius, kDisc.radius);

  // Rank 12 first and rank 1 last, so that the higher-ranked twins lie on top; the matrix
  // over all of them.
  for (std::size_t s = figure.series.size(); s-- > 0;) {
    Shape& markers = picture.add(ShapeKind::markers, series_class(figure.series[s].rank));
    markers.points = std::move(points[s]);
    markers.r = r;
    markers.fill = std::string(rank_colour(figure.series[s].rank));
  }
  // The files' axis 2 is d x n, which is minus TD of the right-handed frame.
  draw_disc_labels(picture, kDisc, "−TD");

  double y = 100.0;
  int skipped = 0;
  bool twinHeadingDone = false;
  // Each row counts grains, as the title does: the whole grains of the records drawn up to (a
  // grain's poles are poles_of_family records; thinning is told at the foot, poles that are not
  // finite below).
  for (const PoleSeries& series : figure.series) {
    legend_rank_row(picture, kLegendX, y, series.rank, figure.grainCount, twinHeadingDone);
    skipped += series.skipped;
  }
  y += 8.0;
  if (!figure.ranksWithoutVolume.empty()) {
    const std::vector<int>& ranks = figure.ranksWithoutVolume;
    std::string which = ranks.size() == 1 ? "variant " + std::to_string(ranks.front())
                                          : "variants " + std::to_string(ranks.front());
    if (ranks.size() > 1) {
      const bool run = ranks.back() - ranks.front() + 1 == static_cast<int>(ranks.size());
      which += run ? " to " + std::to_string(ranks.back())
                   : " and " + std::to_string(ranks.size() - 1) + " more";
    }
    legend_note(picture, kLegendX, y, which + ":");
    legend_note(picture, kLegendX, y + 16.0, "no volume, not drawn");
    y += kLegendRowHeight + 16.0;
  }
  // Notes too long for the legend go along the foot of the page.
  double foot = kPage.height - 14.0;
  for (auto line = figure.outOfStep.rbegin(); line != figure.outOfStep.rend(); ++line) {
    legend_note(picture, 30.0, foot, *line);
    foot -= 18.0;
  }
  if (!figure.orientationsNote.empty()) {
    legend_note(picture, 30.0, foot, figure.orientationsNote);
    foot -= 18.0;
  }
  if (step > 1) {
    const auto grains = static_cast<std::size_t>(figure.grainCount);
    legend_note(picture, 30.0, foot,
                thinning_note(step, (grains + step - 1) / step, grains, "grains") +
                    ", so that the picture stays light");
  }
  if (skipped > 0) {
    legend_note(picture, kLegendX, y, "not finite, skipped: " + std::to_string(skipped));
    y += kLegendRowHeight;
  }
  if (offPage > 0) {
    legend_note(picture, kLegendX, y, "far off the disc, skipped: " + std::to_string(offPage));
  }
  return picture;
}

}  // namespace twinplot
