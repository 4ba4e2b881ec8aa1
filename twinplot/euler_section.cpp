// The phi2 = 45 degree section of the Euler-angle files. The angles in the files are folded
// into 0..90 degrees, so the square holds every record; above the marker cap only every k-th
// record of each file is drawn.
#include "twinplot/euler_section.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <system_error>

#include "canvas/legend.h"
#include "canvas/palette.h"
#include "canvas/section_frame.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"
#include "texture/thinning.h"
#include "twinplot/component_points.h"

namespace twinplot {

using namespace canvas;
using namespace texture;

namespace {

using F = SectionFrame;
constexpr double kLargestMarkerRadius = 3.0;

// A block's records counted: in the section by piece of the block (PieceCounts), not finite,
// outside it.
struct Part {
  std::size_t inSection = 0;
  std::vector<std::uint32_t> pieces;
  int skipped = 0;
  int outside = 0;
};

enum class Kind { skipped, outside, inside };

// A plain field of the programs' form within 40..45 (the test of in_section_45 on its value,
// made on its digits: a value of at most 15 digits is at least 1e-13 from 40 or 45 when it is
// not one of them, far more than the rounding, so the two tests agree).
bool plain_in_section_45(const PlainDigits& field) {
  if (field.negative) return false;
  const std::uint64_t unit = kWholePowersOfTen[field.decimals];
  return field.digits >= 40 * unit && field.digits <= 45 * unit;
}

// A record, (Phi, phi1, phi2) in that order: skipped, outside or in the section, and for one
// in the section (phi1, Phi) when wanted, the values parse_record gives. The programs' own
// records are read in the one pass over their characters and their values worked out only
// when wanted; any other line goes through parse_record, with its LineFault.
Kind read_section_record(std::string_view line, std::size_t lineInBlock, bool wanted,
                         std::array<double, 2>& point) {
  const char* at = line.data();
  const char* const end = at + line.size();
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  PlainDigits fields[3];
  bool plain = true;
  for (PlainDigits& field : fields) {
    while (at != end && blank(*at)) ++at;
    if (!parse_plain_digits(at, end, blank, field)) {
      plain = false;
      break;
    }
  }
  while (plain && at != end && blank(*at)) ++at;
  if (plain && at == end) {
    if (!plain_in_section_45(fields[2])) return Kind::outside;
    if (wanted) point = {fields[1].value(), fields[0].value()};
    return Kind::inside;
  }
  const Record record = parse_record(line, 3, lineInBlock);
  if (!record.finite()) return Kind::skipped;
  if (!in_section_45(record.value[2])) return Kind::outside;
  point = {record.value[1], record.value[0]};
  return Kind::inside;
}

void parse_block(const LineBlock& block, const PieceCounts& counts, Part& part) {
  for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
    std::array<double, 2> point;
    switch (read_section_record(line, lineInBlock, false, point)) {
      case Kind::skipped:
        ++part.skipped;
        break;
      case Kind::outside:
        ++part.outside;
        break;
      case Kind::inside: {
        ++part.inSection;
        const std::size_t piece =
            counts.piece_of(static_cast<std::size_t>(line.data() - block.text.data()));
        if (part.pieces.size() <= piece) part.pieces.resize(piece + 1);
        ++part.pieces[piece];
        break;
      }
    }
  });
}

// The records numbered 0, step, 2 step, ... of the section, from the pieces that hold one.
void keep_every_step(const LineBlock& block, const PieceCounts& counts, std::size_t step,
                     std::vector<std::array<double, 2>>& kept) {
  constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t piece = npos;
  std::size_t item = npos;  // the number of the next record in the section
  for_each_line(block, [&](std::string_view line, std::size_t lineInBlock) {
    const std::size_t linePiece =
        counts.piece_of(static_cast<std::size_t>(line.data() - block.text.data()));
    if (linePiece != piece) {
      piece = linePiece;
      item = counts.first_kept_piece_item(block.number, piece, step);
    }
    if (item == npos) return;
    std::array<double, 2> point;
    const bool wanted = item % step == 0;
    if (read_section_record(line, lineInBlock, wanted, point) != Kind::inside) return;
    if (wanted) kept.push_back(point);
    ++item;
  });
}

std::string series_class(int rank) {
  if (rank == 0) return "grain matrix";
  char name[32];
  std::snprintf(name, sizeof name, "grain variant-%02d", rank);
  return name;
}

}  // namespace

bool in_section_45(double phi2) {
  return phi2 >= 40.0 && phi2 <= 45.0;
}

EulerSection load_euler_section(const std::filesystem::path& dir, int variant, int threads) {
  check_input_folder(dir);
  EulerSection section;
  section.variant = variant;
  std::vector<std::filesystem::path> files;
  for (int rank = 0; rank <= runtime::kTwinVariantCount; ++rank) {
    if (rank == 0 || variant == 0 || variant == rank) {
      files.push_back(dir / runtime::euler_file_name(rank));
      SectionSeries series;
      series.rank = rank;
      series.file = runtime::display_name(files.back());
      section.series.push_back(std::move(series));
    }
  }
  // The files up to the first that is missing are read (their bad lines come first), then
  // that one is named.
  std::exception_ptr missing;
  for (std::size_t s = 0; s < files.size() && !missing; ++s) {
    try {
      check_input_file(files[s]);
    } catch (const runtime::PlotError&) {
      missing = std::current_exception();
      files.resize(s);
    }
  }
  std::vector<std::string> shown;
  std::vector<PieceCounts> pieces;
  for (const std::filesystem::path& file : files) {
    shown.push_back(runtime::display_name(file));
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, sizeError);
    pieces.emplace_back(sizeError ? 0 : fileBytes);  // each file's records numbered from 0
  }
  // The first pass checks every record and counts those in the section by piece; the second
  // keeps every step-th of each file (every one within the marker cap), parsing only the
  // pieces that hold one.
  std::size_t inSection = 0;
  stream_files_lines<Part>(
      files, shown, threads,
      [&pieces](const LineBlock& block, Part& part) {
        parse_block(block, pieces[block.file], part);
      },
      [&](std::size_t s, Part& part) {
        SectionSeries& series = section.series[s];
        series.skipped += part.skipped;
        series.outside += part.outside;
        series.inSection += part.inSection;
        inSection += part.inSection;
        pieces[s].add_block(part.pieces);
      });
  if (missing) std::rethrow_exception(missing);
  section.step = thinning_step(inSection);
  if (inSection == 0) return section;
  using Points = std::vector<std::array<double, 2>>;
  stream_files_lines<Points>(
      files, shown, threads,
      [&pieces, &section](const LineBlock& block, Points& points) {
        keep_every_step(block, pieces[block.file], section.step, points);
      },
      [&section](std::size_t s, Points& points) {
        SectionSeries& series = section.series[s];
        series.points.insert(series.points.end(), points.begin(), points.end());
      });
  return section;
}

std::size_t record_count(const EulerSection& section) {
  std::size_t count = 0;
  for (const SectionSeries& series : section.series) {
    count += series.inSection + static_cast<std::size_t>(series.skipped + series.outside);
  }
  return count;
}

Picture draw_euler_section(const EulerSection& section) {
  Picture picture;
  picture.width = F::kPageWidth;
  picture.height = F::kPageHeight;
  std::string title = "\u03c62 = 45\u00b0 section of the Euler-angle files";
  if (section.variant != 0) title += ", matrix and variant " + std::to_string(section.variant);
  draw_title(picture, title,
             "Bunge angles as written, folded into 0..90\u00b0; records with 40\u00b0 \u2264 "
             "\u03c62 \u2264 45\u00b0");
  draw_section_axes(picture);

  const std::size_t step = section.step;
  std::vector<std::size_t> drawn;
  std::vector<Shape> layers;
  std::size_t allDrawn = 0;
  int offPage = 0;  // records in the section whose angles no picture can hold
  for (const SectionSeries& series : section.series) {
    Shape markers;
    markers.kind = ShapeKind::markers;
    markers.classes = series_class(series.rank);
    markers.fill = std::string(rank_colour(series.rank));
    for (const auto& p : series.points) {
      const Point point{F::page_x(p[0]), F::page_y(p[1])};
      if (drawable(point)) {
        markers.points.push_back(point);
      } else {
        ++offPage;
      }
    }
    drawn.push_back(markers.points.size());
    allDrawn += markers.points.size();
    layers.push_back(std::move(markers));
  }
  const double r = marker_radius(allDrawn, kLargestMarkerRadius, F::kPlotSide / 2.0);
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    it->r = r;
    picture.shapes.push_back(std::move(*it));
  }
  draw_section_marks(picture, section45_component_points());

  double y = 100.0;
  int skipped = 0;
  int outside = 0;
  bool twinHeadingDone = false;
  for (std::size_t s = 0; s < section.series.size(); ++s) {
    legend_rank_row(picture, F::kLegendX, y, section.series[s].rank, drawn[s], twinHeadingDone);
    skipped += section.series[s].skipped;
    outside += section.series[s].outside;
  }
  y += 8.0;
  if (outside > 0) {
    legend_note(picture, F::kLegendX, y,
                "outside 40..45\u00b0, not shown: " + std::to_string(outside));
    y += kLegendRowHeight;
  }
  if (skipped > 0) {
    legend_note(picture, F::kLegendX, y, "not finite, skipped: " + std::to_string(skipped));
    y += kLegendRowHeight;
  }
  if (offPage > 0) {
    legend_note(picture, F::kLegendX, y, "far off the square, skipped: " + std::to_string(offPage));
    y += kLegendRowHeight;
  }
  if (step > 1) {
    legend_note(picture, F::kLegendX, y, "1 in " + std::to_string(step) + " records drawn");
    y += kLegendRowHeight;
  }
  legend_note(picture, F::kLegendX, y + 8.0, "folded angles: about half");
  legend_note(picture, F::kLegendX, y + 24.0, "of the grains misplaced;");
  legend_note(picture, F::kLegendX, y + 40.0, "twinplot section45 draws");
  legend_note(picture, F::kLegendX, y + 56.0,
              std::string(runtime::kOrientationFileName) + " soundly");
  return picture;
}

}  // namespace twinplot
