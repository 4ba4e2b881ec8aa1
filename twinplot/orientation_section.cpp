// The sound phi2 = 45 section. Points rather than a density: the twins stay told apart from
// the grains by colour, and a few hundred points already show where the components lie.
// A point's area is proportional to its weight, so the grains (1 - f) outweigh their twins
// (f(n)) as they do in volume; above the marker cap only every k-th point is drawn.
#include "twinplot/orientation_section.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "canvas/legend.h"
#include "canvas/palette.h"
#include "canvas/section_frame.h"
#include "runtime/plot_error.h"
#include "texture/euler_reduction.h"
#include "texture/record_reader.h"
#include "texture/thinning.h"
#include "twinplot/component_points.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

using F = SectionFrame;
// Collects the symmetry copies of orientations that lie near phi2 = 45 and draws them as weighted
// markers. An OrientationSection can be built from rows in memory or streamed from a file. Both
// ways number the points in order and keep those whose number divides by step, so the numbering
// must take in every copy of every row that counts. Streaming may need two passes: one to count
// the points and find step, one to pick them. draw_orientation_section then uses the kept points
// together with the totals and heaviest weight, which were taken before thinning.
constexpr double kLargestMarkerRadius = 3.5;
constexpr double kSmallestMarkerRadius = 0.8;

}  // namespace

// Gives the (phi1, Phi) of each copy of one orientation in the window and drops phi2. The list is
// empty when no copy lies near the section.
std::vector<std::array<double, 2>> section_45_copies(const kernel::Mat3& g) {
  std::vector<std::array<double, 2>> copies;
  const NearCopies near = reduced_euler_angles_near_phi2(g, 45.0, kSectionHalfWindowDeg);
  for (std::size_t k = 0; k < near.count; ++k) {
    copies.push_back({near.copies[k].phi1, near.copies[k].Phi});
  }
  return copies;
}

namespace {

// The copies of a row that counts, as points.
void add_copies(const OrientationRow& row, double w, const Phi2Window& window,
                std::vector<SectionPoint>& points) {
  const NearCopies near = reduced_euler_angles_near_phi2(kernel::bunge_matrix(row.angles), window);
  // One row may give no point or several, and each copy carries the row's full weight.
  for (std::size_t k = 0; k < near.count; ++k) {
    points.push_back({near.copies[k].phi1, near.copies[k].Phi, row.variant, w});
  }
}

// Every step-th point of all, from the point numbered next on.
void keep_thinned(const std::vector<SectionPoint>& points, OrientationSection& section,
                  std::size_t& next) {
  for (const SectionPoint& p : points) {
    // next belongs to the caller, so the numbering runs on from one call to the next. With step =
    // 3, points 0, 3, 6 and so on are kept.
    if (next++ % section.step == 0) section.points.push_back(p);
  }
}

}  // namespace

OrientationSection build_orientation_section(const Orientations& orientations,
                                             const TexturePart& choice) {
  OrientationSection section;
  section.file = orientations.file;
  section.grainCount = orientations.grainCount;
  section.choice = choice;
  section.skipped = orientations.skipped;
  std::vector<SectionPoint> points;
  const Phi2Window window = phi2_window(45.0, kSectionHalfWindowDeg);
  for (const OrientationRow& row : orientations.rows) {
    const double w = choice.weight_of(row);
    // Written as a negation so that a NaN weight is passed over too.
    if (!(w > 0.0)) continue;
    // Counts rows with weight, whether or not a copy of them falls in the window. The exception
    // below is therefore about weights, and a section with no points is still returned.
    ++section.orientations;
    add_copies(row, w, window, points);
  }
  if (section.orientations == 0) {
    throw runtime::PlotError(orientations.file + " has no orientation with weight in " +
                             choice.description());
  }
  section.pointCount = points.size();
  // Taken over all points before thinning, so the size of a marker does not depend on which points
  // happen to be kept.
  for (const SectionPoint& p : points) section.heaviest = std::max(section.heaviest, p.weight);
  section.step = thinning_step(section.pointCount);
  std::size_t next = 0;
  keep_thinned(points, section, next);
  return section;
}

OrientationSection stream_orientation_section(const std::filesystem::path& file,
                                              const TexturePart& choice, int threads) {
  OrientationSection section;
  section.file = runtime::display_name(file);
  section.choice = choice;
  std::error_code sizeError;
  // With the error code, a size that cannot be read does not throw; the pieces are then set up
  // with 0.
  const std::uintmax_t fileBytes = std::filesystem::file_size(file, sizeError);
  PieceCounts pieces(sizeError ? 0 : fileBytes);
  struct Part {
    std::vector<SectionPoint> points;
    std::vector<std::uint32_t> pieces;  // the points by piece of the block
    int grainCount = 0;
    int skipped = 0;
    std::size_t orientations = 0;
  };
  const Phi2Window window = phi2_window(45.0, kSectionHalfWindowDeg);
  const auto addRow = [&](const OrientationRow& row, Part& part, std::size_t offset) {
    const double w = choice.weight_of(row);
    if (!(w > 0.0)) return;
    ++part.orientations;
    const std::size_t before = part.points.size();
    add_copies(row, w, window, part.points);
    // A row without copies in the window adds nothing to the counts, so its piece is not looked
    // up.
    if (part.points.size() == before) return;
    const std::size_t piece = pieces.piece_of(offset);
    if (part.pieces.size() <= piece) part.pieces.resize(piece + 1);
    // The difference is the number of copies this row added. These counts later tell the second
    // pass the number of the first point of each piece.
    part.pieces[piece] += static_cast<std::uint32_t>(part.points.size() - before);
  };
  // The first pass counts the points by piece (and keeps them while they stay within the
  // marker cap, when there is no second pass); the second keeps every step-th, parsing only
  // the pieces that hold one.
  std::vector<SectionPoint> few;
  stream_orientations<Part>(file, threads, addRow, [&](Part& part) {
    section.grainCount += part.grainCount;
    section.skipped += part.skipped;
    section.orientations += part.orientations;
    section.pointCount += part.points.size();
    pieces.add_block(part.pieces);
    for (const SectionPoint& p : part.points)
      section.heaviest = std::max(section.heaviest, p.weight);
    // pointCount only grows, so once it has passed the cap few is emptied at each further block
    // and stays empty.
    if (section.pointCount <= kMarkerCap) {
      few.insert(few.end(), part.points.begin(), part.points.end());
    } else {
      few.clear();
    }
  });
  section.step = thinning_step(section.pointCount);
  // few is complete only while the count is within kMarkerCap, so this relies on thinning_step
  // giving 1 just for such counts.
  if (section.step == 1) {
    std::size_t next = 0;
    keep_thinned(few, section, next);
    return section;
  }
  // The rows were checked by the first pass: only their variant, weight and angles are read.
  const std::size_t step = section.step;
  // Must be the same test as in addRow. A row counted in one pass and not in the other would shift
  // the numbers of all points after it in the piece.
  const auto counts = [&choice](const OrientationRow& row) { return choice.weight_of(row) > 0.0; };
  stream_lines<std::vector<SectionPoint>>(
      file, section.file, threads,
      [&](const LineBlock& block, std::vector<SectionPoint>& kept) {
        constexpr std::size_t npos = static_cast<std::size_t>(-1);
        std::size_t piece = npos;
        std::size_t item = npos;  // the number of the next point, npos in a piece passed over
        OrientationRow row;
        for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
          const std::size_t linePiece =
              pieces.piece_of(static_cast<std::size_t>(line.data() - block.text.data()));
          // At the first line of each piece the number is set afresh from the counts of the first
          // pass, so a block can be handled without knowing what the other blocks kept.
          if (linePiece != piece) {
            piece = linePiece;
            item = pieces.first_kept_piece_item(block.number, piece, step);
          }
          if (item == npos || !parse_checked_orientation_row(line, lineInBlock, counts, row))
            return;
          const double w = choice.weight_of(row);
          const NearCopies near =
              reduced_euler_angles_near_phi2(kernel::bunge_matrix(row.angles), window);
          // item moves on for each copy, kept or not. With step = 4 and item = 10, a row with
          // three copies has the numbers 10, 11 and 12, and only the last is kept.
          for (std::size_t k = 0; k < near.count; ++k, ++item) {
            if (item % step == 0) {
              kept.push_back({near.copies[k].phi1, near.copies[k].Phi, row.variant, w});
            }
          }
        });
      },
      [&](std::vector<SectionPoint>& kept) {
        section.points.insert(section.points.end(), kept.begin(), kept.end());
      });
  return section;
}

Picture draw_orientation_section(const OrientationSection& section) {
  Picture picture;
  picture.width = F::kPageWidth;
  picture.height = F::kPageHeight;
  draw_title(picture,
             "\u03c62 = 45\u00b0 section, " +
                 plural(section.grainCount, section.choice.noun(), section.choice.nouns()) + " (" +
                 title_file_name(section.file) + ")",
             "Bunge angles reduced by cubic crystal and orthorhombic sample symmetry into "
             "0..90\u00b0; copies with 40\u00b0 \u2264 \u03c62 \u2264 50\u00b0");
  picture
      .text("choice", section.choice.description(), 30.0, F::kPageHeight - 16.0, Anchor::start, 12)
      .fill = "#444444";
  draw_section_axes(picture);

  const double heaviest = section.heaviest;
  const std::size_t step = section.step;
  const std::size_t drawnTotal = section.points.size();
  // The radius for the heaviest weight, chosen from the number of points drawn; lighter points are
  // scaled down from it.
  const double full = marker_radius(drawnTotal, kLargestMarkerRadius, F::kPlotSide / 2.0);

  // One series per variant and marker size (the weights of a variant are mostly one value).
  std::map<std::pair<int, long>, Shape> series;
  std::array<std::size_t, 13> drawn{};
  std::array<double, 13> rankWeight{};
  for (const SectionPoint& p : section.points) {
    // The square root makes area follow weight. With full = 3.5, heaviest 0.9 and weight 0.1, r =
    // 3.5 / 3 = 1.167. The lower limit keeps very light points visible, at the price of the exact
    // proportion.
    const double r = std::max(kSmallestMarkerRadius, full * std::sqrt(p.weight / heaviest));
    // Rounds the radius to steps of 0.05 so that nearly equal sizes share a series: 1.167 gives
    // key 23 and is drawn at 1.15.
    const long sizeKey = std::lround(r * 20.0);
    Shape& markers = series[{p.variant, sizeKey}];
    // The map makes an empty Shape for a new key, so a series without points is one that still
    // needs its kind, class, colour and radius.
    if (markers.points.empty()) {
      markers.kind = ShapeKind::markers;
      markers.classes = p.variant == 0 ? "grain matrix"
                                       : "grain variant-" + std::string(p.variant < 10 ? "0" : "") +
                                             std::to_string(p.variant);
      markers.fill = std::string(rank_colour(p.variant));
      markers.r = sizeKey / 20.0;
    }
    markers.points.push_back({F::page_x(p.phi1), F::page_y(p.Phi)});
    // Both arrays have 13 places, so variant must lie in 0..12, with 0 for the grains.
    ++drawn[static_cast<std::size_t>(p.variant)];
    rankWeight[static_cast<std::size_t>(p.variant)] = p.weight;
  }
  // The grains first, the twins over them, rank 1 on top.
  for (auto& [key, shape] : series) {
    if (key.first == 0) picture.shapes.push_back(std::move(shape));
  }
  // Shapes added later lie over earlier ones, so counting down leaves rank 1 on top. Each series
  // has one rank and is moved out once.
  for (int rank = 12; rank >= 1; --rank) {
    for (auto& [key, shape] : series) {
      if (key.first == rank) picture.shapes.push_back(std::move(shape));
    }
  }
  draw_section_marks(picture, section45_component_points());

  double y = 100.0;
  const bool weighted = !section.choice.unweighted;
  for (int rank = 0; rank <= 12; ++rank) {
    const std::size_t count = drawn[static_cast<std::size_t>(rank)];
    // Ranks without a drawn point get no row and leave no gap. The number in brackets is of points
    // drawn after thinning, not of all points found.
    if (count == 0) continue;
    std::string label = rank == 0 ? "grains" : "variant " + std::to_string(rank);
    if (weighted) label += ", w " + fixed_number(rankWeight[static_cast<std::size_t>(rank)], 2);
    legend_marker(picture, F::kLegendX, y, std::string(rank_colour(rank)),
                  label + " (" + std::to_string(count) + ")");
    y += kLegendRowHeight;
  }
  y += 8.0;
  if (weighted) {
    legend_note(picture, F::kLegendX, y, "point area: volume fraction");
    y += kLegendRowHeight;
  }
  if (step > 1) {
    legend_note(picture, F::kLegendX, y, "1 in " + std::to_string(step) + " points drawn");
    y += kLegendRowHeight;
  }
  if (section.skipped > 0) {
    legend_note(picture, F::kLegendX, y, "not finite, skipped: " + std::to_string(section.skipped));
  }
  return picture;
}

}  // namespace twinplot
