// The parts every picture shares. Legend rows carry the class "legend" so that a reader of
// the SVG text can find them.
#include "twinplot/legend.h"

#include <string>

#include "twinplot/palette.h"

namespace twinplot {

// Writes the title lines and legend rows of a picture straight into an SVG document. Positions are
// text baselines, and swatches sit 4 units above them to line up with the middle of the letters.
// The marker, line and note functions leave y alone, so their caller moves on by itself;
// legend_rank_row builds on them and moves y for its caller.
void draw_title(SvgDocument& svg, std::string_view title, std::string_view subtitle) {
  svg.text(title, {{"class", "title"}, {"x", 30}, {"y", 34}, {"font-size", 18}});
  if (!subtitle.empty()) {
    svg.text(subtitle,
             {{"class", "subtitle"}, {"x", 30}, {"y", 56}, {"font-size", 12}, {"fill", "#444444"}});
  }
}

void legend_marker(SvgDocument& svg, double x, double y, std::string_view colour,
                   std::string_view label) {
  svg.element("circle", {{"class", "legend-swatch"},
                         {"cx", x + 6.0},
                         {"cy", y - 4.0},
                         {"r", 5.0},
                         {"fill", std::string(colour)}});
  svg.text(label, {{"class", "legend"}, {"x", x + 18.0}, {"y", y}});
}

void legend_line(SvgDocument& svg, double x, double y, std::string_view colour,
                 std::string_view label) {
  svg.element("line", {{"class", "legend-swatch"},
                       {"x1", x},
                       {"y1", y - 4.0},
                       {"x2", x + 22.0},
                       {"y2", y - 4.0},
                       {"stroke", std::string(colour)},
                       {"stroke-width", 2.5}});
  svg.text(label, {{"class", "legend"}, {"x", x + 30.0}, {"y", y}});
}

void legend_note(SvgDocument& svg, double x, double y, std::string_view text) {
  svg.text(text, {{"class", "legend"}, {"x", x}, {"y", y}, {"fill", "#444444"}});
}

void legend_rank_row(SvgDocument& svg, double x, double& y, int rank, std::size_t points,
                     bool& twin_heading_done) {
  // The caller passes the same y and flag for row after row, so the heading appears once, before
  // the first nonzero rank. With y = 100 on entry, the heading goes to 108, the row to 128, and y
  // leaves as 148; a later row only adds 20.
  if (rank != 0 && !twin_heading_done) {
    twin_heading_done = true;
    y += 8.0;
    legend_note(svg, x, y, "twin variants by rank:");
    y += legend_row_height;
  }
  const std::string label = rank == 0 ? "matrix" : "variant " + std::to_string(rank);
  legend_marker(svg, x, y, rank_colour(rank), label + " (" + std::to_string(points) + ")");
  y += legend_row_height;
}

}  // namespace twinplot
