// The pole-figure scatter picture. The files hold the projected points (X along sample axis 1,
// Y along sample axis 2, both hemispheres folded into the disc), so no projection is done
// here: a point (X, Y) is drawn at centre + radius * (X, -Y) in page coordinates. Above the
// marker cap only every k-th grain is drawn, its matrix and twins alike.
#include "twinplot/pole_figure.h"

#include <cmath>
#include <cstdio>

#include "twinplot/legend.h"
#include "twinplot/orientations.h"
#include "twinplot/palette.h"
#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"
#include "twinplot/thinning.h"

namespace twinplot {

namespace {

constexpr int page_width = 800;
constexpr int page_height = 640;
constexpr double centre_x = 320.0;
constexpr double centre_y = 340.0;
constexpr double radius = 250.0;
constexpr double largest_marker_radius = 2.5;
constexpr double legend_x = 615.0;

std::string matrix_file_name(int family) {
  return std::to_string(family) + "-MATRIX.TXT";
}

std::string twin_file_name(const std::string& prefix, int rank) {
  char name[32];
  std::snprintf(name, sizeof name, "%s-TWIN-%02d.TXT", prefix.c_str(), rank);
  return name;
}

bool empty_file(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) &&
         std::filesystem::file_size(file, error) == 0;
}

int find_family(const std::filesystem::path& dir) {
  std::vector<int> found;
  std::vector<int> empty;
  for (int family : {100, 110, 111}) {
    const std::filesystem::path file = dir / matrix_file_name(family);
    if (!std::filesystem::exists(file)) continue;
    (empty_file(file) ? empty : found).push_back(family);
  }
  if (found.empty() && empty.empty()) {
    throw PlotError("no pole-figure files in " + display_name(dir) +
                    ": found none of 100-MATRIX.TXT, 110-MATRIX.TXT, 111-MATRIX.TXT");
  }
  if (found.empty()) {
    throw PlotError(display_name(dir / matrix_file_name(empty.front())) +
                    " is empty: a run of 0 grains, or one that failed, has no poles to draw");
  }
  if (found.size() > 1) {
    std::string families;
    for (int family : found) families += (families.empty() ? "" : ", ") + std::to_string(family);
    throw PlotError(display_name(dir) + " holds the pole-figure files of the families " + families +
                    ": choose one with --family");
  }
  return found.front();
}

PoleSeries read_series(const std::filesystem::path& file, int rank) {
  PoleSeries series;
  series.rank = rank;
  series.file = display_name(file);
  for (const Record& record : read_records(file, 2)) {
    if (record.finite()) {
      series.records.push_back({record.value[0], record.value[1]});
    } else {
      series.records.push_back({NAN, NAN});
      ++series.skipped;
    }
  }
  return series;
}

std::string series_class(int rank) {
  if (rank == 0) return "pole matrix";
  char name[32];
  std::snprintf(name, sizeof name, "pole variant-%02d", rank);
  return name;
}

// The variants without volume in ORIENTATIONS.TXT beside the files, if it is of this run.
void use_orientations(const std::filesystem::path& dir, PoleFigure& figure) {
  const std::filesystem::path file = dir / orientations_file_name;
  if (!std::filesystem::exists(file)) return;
  Orientations orientations;
  try {
    orientations = read_orientations(file);
  } catch (const PlotError& error) {
    figure.orientations_note = "ORIENTATIONS.TXT not read: all variants drawn";
    return;
  }
  if (orientations.grain_count != figure.grain_count) {
    figure.orientations_note = "ORIENTATIONS.TXT is of another run (" +
                               plural(orientations.grain_count, "grain", "grains") +
                               "): all variants drawn";
    return;
  }
  const std::vector<bool> carries = variants_with_volume(orientations);
  for (int rank = 1; rank <= 12; ++rank) {
    if (!carries[static_cast<std::size_t>(rank - 1)]) figure.ranks_without_volume.push_back(rank);
  }
}

bool without_volume(const PoleFigure& figure, int rank) {
  for (int r : figure.ranks_without_volume) {
    if (r == rank) return true;
  }
  return false;
}

void draw_frame(Picture& picture) {
  Shape& across = picture.add(ShapeKind::line, "axis");
  across.points = {{centre_x - radius, centre_y}, {centre_x + radius, centre_y}};
  across.stroke = "#bbbbbb";
  across.dash = 4.0;
  Shape& up = picture.add(ShapeKind::line, "axis");
  up.points = {{centre_x, centre_y - radius}, {centre_x, centre_y + radius}};
  up.stroke = "#bbbbbb";
  up.dash = 4.0;
  picture.circle("unit-circle", centre_x, centre_y, radius, "", "#000000", 1.5);
}

// Drawn over the markers, with a white outline so that they stay legible in a dense figure.
void draw_axis_labels(Picture& picture) {
  const auto label = [&picture](const char* name, double x, double y, Anchor anchor) {
    Shape& text = picture.text("axis-label", name, x, y, anchor, 15);
    text.bold = true;
    text.halo = true;
  };
  label("RD", centre_x + radius + 10.0, centre_y + 5.0, Anchor::start);
  label("TD", centre_x, centre_y - radius - 10.0, Anchor::middle);
  label("ND", centre_x + 8.0, centre_y + 18.0, Anchor::start);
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

PoleFigure load_pole_figure(const std::filesystem::path& dir, int family, int variant) {
  check_input_folder(dir);
  PoleFigure figure;
  figure.family = family == 0 ? find_family(dir) : family;
  figure.variant = variant;
  const std::string prefix = std::to_string(figure.family);

  figure.series.push_back(read_series(dir / matrix_file_name(figure.family), 0));
  const PoleSeries& matrix = figure.series.front();
  const int records = static_cast<int>(matrix.records.size());
  const int per_grain = poles_of_family(figure.family);
  figure.grain_count = records / per_grain;
  figure.last_grain_incomplete = records % per_grain != 0;
  if (variant == 0) use_orientations(dir, figure);
  for (int rank = 1; rank <= 12; ++rank) {
    if ((variant == 0 && !without_volume(figure, rank)) || variant == rank) {
      figure.series.push_back(read_series(dir / twin_file_name(prefix, rank), rank));
    }
  }
  return figure;
}

Picture draw_pole_figure(const PoleFigure& figure) {
  Picture picture;
  picture.width = page_width;
  picture.height = page_height;

  std::string title = "{" + std::to_string(figure.family) + "} pole figure, " +
                      plural(figure.grain_count, "grain", "grains");
  if (figure.last_grain_incomplete) title += " (and an incomplete one)";
  if (figure.variant != 0) title += ", matrix and variant " + std::to_string(figure.variant);
  draw_title(picture, title,
             "stereographic projection along ND; RD = sample axis 1, TD = sample axis 2, "
             "ND = sample axis 3");
  draw_frame(picture);

  const std::size_t per_grain = static_cast<std::size_t>(poles_of_family(figure.family));
  std::size_t total = 0;
  for (const PoleSeries& series : figure.series) total += series.records.size();
  const std::size_t step = thinning_step(total);
  std::vector<std::size_t> drawn(figure.series.size(), 0);
  std::vector<std::vector<Point>> points(figure.series.size());
  for (std::size_t s = 0; s < figure.series.size(); ++s) {
    const auto& records = figure.series[s].records;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if ((i / per_grain) % step != 0 || std::isnan(records[i][0])) continue;
      points[s].push_back({centre_x + radius * records[i][0], centre_y - radius * records[i][1]});
    }
    drawn[s] = points[s].size();
  }
  std::size_t all_drawn = 0;
  for (std::size_t n : drawn) all_drawn += n;
  const double r = marker_radius(all_drawn, largest_marker_radius, radius);

  // Rank 12 first and rank 1 last, so that the higher-ranked twins lie on top; the matrix
  // over all of them.
  for (std::size_t s = figure.series.size(); s-- > 0;) {
    Shape& markers = picture.add(ShapeKind::markers, series_class(figure.series[s].rank));
    markers.points = std::move(points[s]);
    markers.r = r;
    markers.fill = std::string(rank_colour(figure.series[s].rank));
  }
  draw_axis_labels(picture);

  double y = 100.0;
  int skipped = 0;
  bool twin_heading_done = false;
  for (std::size_t s = 0; s < figure.series.size(); ++s) {
    legend_rank_row(picture, legend_x, y, figure.series[s].rank, drawn[s], twin_heading_done);
    skipped += figure.series[s].skipped;
  }
  y += 8.0;
  if (!figure.ranks_without_volume.empty()) {
    const std::vector<int>& ranks = figure.ranks_without_volume;
    std::string which = ranks.size() == 1 ? "variant " + std::to_string(ranks.front())
                                          : "variants " + std::to_string(ranks.front());
    if (ranks.size() > 1) {
      const bool run = ranks.back() - ranks.front() + 1 == static_cast<int>(ranks.size());
      which += run ? " to " + std::to_string(ranks.back())
                   : " and " + std::to_string(ranks.size() - 1) + " more";
    }
    legend_note(picture, legend_x, y, which + ":");
    legend_note(picture, legend_x, y + 16.0, "no volume, not drawn");
    y += legend_row_height + 16.0;
  }
  // Notes too long for the legend go along the foot of the page.
  double foot = page_height - 14.0;
  if (!figure.orientations_note.empty()) {
    legend_note(picture, 30.0, foot, figure.orientations_note);
    foot -= 18.0;
  }
  if (step > 1) {
    const auto grains = static_cast<std::size_t>(figure.grain_count);
    legend_note(picture, 30.0, foot,
                thinning_note(step, (grains + step - 1) / step, grains, "grains") +
                    ", so that the picture stays light");
  }
  if (skipped > 0) {
    legend_note(picture, legend_x, y, "not finite, skipped: " + std::to_string(skipped));
  }
  return picture;
}

}  // namespace twinplot
