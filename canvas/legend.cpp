// The parts every picture shares. Legend rows carry the class "legend".
#include "canvas/legend.h"

#include "canvas/palette.h"

namespace canvas {

void draw_title(Picture& picture, const std::string& title, const std::string& subtitle) {
  picture.text("title", title, 30, 34, Anchor::start, 18);
  if (!subtitle.empty()) {
    picture.text("subtitle", subtitle, 30, 56, Anchor::start, 12).fill = "#444444";
  }
}

// Length is counted in bytes, and up to 40 the name stays whole.
// "/data/projects/2021/specimens/steel/map01.ctf" has 45 and becomes ".../steel/map01.ctf". The
// result has no upper limit, since a long folder or file name is not cut.
std::string title_file_name(const std::string& shown) {
  constexpr std::size_t kLongest = 40;
  if (shown.size() <= kLongest) return shown;
  const std::size_t last = shown.rfind('/');
  // A slash at index 0 has nothing before it, and last - 1 would wrap round to npos and search the
  // whole string again.
  const std::size_t folder =
      last == std::string::npos || last == 0 ? std::string::npos : shown.rfind('/', last - 1);
  return folder == std::string::npos ? shown : ".../" + shown.substr(folder + 1);
}

void legend_marker(Picture& picture, double x, double y, const std::string& colour,
                   const std::string& label) {
  // y is the text's baseline, so the dot is raised by 4 to sit level with the letters.
  picture.circle("legend-swatch", x + 6.0, y - 4.0, 5.0, colour, "");
  picture.text("legend", label, x + 18.0, y);
}

void legend_line(Picture& picture, double x, double y, const std::string& colour,
                 const std::string& label, double width, double dash) {
  picture.line("legend-swatch", x, y - 4.0, x + 22.0, y - 4.0, colour, width);
  // The dash goes on the shape just added, so this has to come before the text, which appends
  // another.
  picture.shapes.back().dash = dash;
  picture.text("legend", label, x + 30.0, y);
}

void legend_note(Picture& picture, double x, double y, const std::string& text) {
  picture.text("legend", text, x, y).fill = "#444444";
}

// y and twinHeadingDone carry over between rows, so one legend passes the same two variables each
// time, the flag starting false. From y = 100, a first twin row puts the heading at 108 and itself
// at 128, and leaves y at 148.
void legend_rank_row(Picture& picture, double x, double& y, int rank, std::size_t points,
                     bool& twinHeadingDone) {
  if (rank != 0 && !twinHeadingDone) {
    twinHeadingDone = true;
    y += 8.0;
    legend_note(picture, x, y, "twin variants by rank:");
    y += kLegendRowHeight;
  }
  const std::string label = rank == 0 ? "matrix" : "variant " + std::to_string(rank);
  legend_marker(picture, x, y, std::string(rank_colour(rank)),
                label + " (" + std::to_string(points) + ")");
  y += kLegendRowHeight;
}

std::string plural(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace canvas
