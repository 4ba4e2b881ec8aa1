// The map is a raster of its points, one pixel the point whose cell holds its centre; a pixel
// whose right or lower neighbour is a point of another grain is a boundary pixel.
#include "twinmap/map_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "canvas/legend.h"
#include "canvas/palette.h"
#include "kernel/algebra.h"
#include "mapgrains/misorientation.h"
#include "twinmap/ipf_key.h"
#include "twinmap/map_image.h"

namespace twinmap {
namespace {

using canvas::Anchor;
using canvas::Picture;
using canvas::Shape;
using canvas::ShapeKind;

// The most the raster may take; map_image often returns less in one direction, to keep the pixels
// square.
constexpr int kMapWidth = 760, kMapHeight = 600;
constexpr double kLeft = 30.0, kTop = 60.0;
constexpr std::uint32_t kWhite = 0xffffff, kBoundary = 0x000000, kSigma3 = 0xe0201b;
constexpr std::uint32_t kOtherGrain = 0xd4d4d4, kTwinOfTwin = 0x6e6e6e, kOtherPhase = 0xa8a8a8;

// Drops the leading '#' and reads the rest as hexadecimal: "#e0201b" gives 0xe0201b.
std::uint32_t rgb_of(std::string_view hex) {
  return static_cast<std::uint32_t>(std::stoul(std::string(hex.substr(1)), nullptr, 16));
}

// Takes a share from 0 to 1: 0.256 gives "25.6 %".
std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100.0 * share);
  return text;
}

// Whether the points a and b (both in the map) meet across a grain boundary, and whether it is
// Σ3: points of different grains, or a grain point beside a small grain's.
enum class Meeting { none, boundary, sigma3 };
Meeting meeting(const MapDrawing& d, std::int32_t a, std::int32_t b) {
  // Negative numbers stand for a pixel without a point and for a neighbour that is missing or the
  // same point.
  if (a < 0 || b < 0) return Meeting::none;
  const std::int32_t ga = d.grains->grainOfPoint[static_cast<std::size_t>(a)];
  const std::int32_t gb = d.grains->grainOfPoint[static_cast<std::size_t>(b)];
  // Points of small grains share one mark instead of a grain number, so two of them count as equal
  // and no line is drawn between small grains. Points outside grains get no line either.
  if (ga == gb || ga == mapgrains::kNotGrainPoint || gb == mapgrains::kNotGrainPoint) {
    return Meeting::none;
  }
  const auto& q = *d.orientations;
  // Measured between the two points' own orientations, not the grains' means, so one boundary can
  // change between Σ3 and ordinary along its length.
  return mapgrains::sigma3_deviation_deg(q[static_cast<std::size_t>(a)],
                                         q[static_cast<std::size_t>(b)]) <= d.brandonDeg
             ? Meeting::sigma3
             : Meeting::boundary;
}

// The map's raster at (kLeft, kTop): colour(point) for each pixel, then the boundaries. The
// picture grows to hold it, and at least `least` below kTop.
void draw_map(Picture& picture, const MapDrawing& d,
              const std::function<std::uint32_t(std::int32_t)>& colour, bool sigma3Red,
              double least) {
  const MapImage image = map_image(*d.grid, *d.map, kMapWidth, kMapHeight);
  // Replaces the height the caller has set. With an image 380 high and least 470, it is 60 + 470 +
  // 30 = 560.
  picture.height = static_cast<int>(kTop + std::max<double>(image.height, least) + 30.0);
  Shape& raster = picture.add(ShapeKind::raster, "map");
  raster.x = kLeft;
  raster.y = kTop;
  raster.width = image.width;
  raster.height = image.height;
  raster.rasterWidth = image.width;
  raster.rasterHeight = image.height;
  raster.pixels.resize(image.pointOfPixel.size());
  for (std::size_t i = 0; i < image.pointOfPixel.size(); ++i) {
    const std::int32_t p = image.pointOfPixel[i];
    // colour is never called with a negative number, so the callers may index their arrays with it
    // directly.
    raster.pixels[i] = p < 0 ? kWhite : colour(p);
  }
  const std::vector<PixelNeighbour> next = pixel_neighbours(image);
  // Runs after all pixels are coloured, since the lines overwrite them. Of two pixels that meet,
  // the left or upper one is painted, which keeps a line one pixel wide.
  for (std::size_t i = 0; i < next.size(); ++i) {
    const std::int32_t p = image.pointOfPixel[i];
    for (const std::int32_t q : {next[i].right, next[i].below}) {
      const Meeting m = meeting(d, p, q);
      if (m == Meeting::none) continue;
      raster.pixels[i] = m == Meeting::sigma3 && sigma3Red ? kSigma3 : kBoundary;
      // Without the break, an ordinary boundary to the right could be painted over by a Σ3 one
      // below. In the other order the second pass overwrites red with black by itself.
      if (m == Meeting::boundary) break;  // black wins over red
    }
  }
  picture.rect("map-frame", kLeft, kTop, image.width, image.height, "", "#000000", 1.0);
}

// The standard triangle in the key's colours, [001] at (x, y + size), [101] right, [111] up.
void draw_key(Picture& picture, double x, double y, double size, const char* axisName) {
  constexpr double kRight = 0.4142135623730951;  // [101]: tan(22.5 degrees)
  const int side = static_cast<int>(size);
  Shape& key = picture.add(ShapeKind::raster, "ipf-key");
  key.x = x;
  key.y = y;
  key.width = key.height = size;
  key.rasterWidth = key.rasterHeight = side;
  key.pixels.assign(static_cast<std::size_t>(side) * side, kWhite);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      // The pixel's centre in the plane of the projection, from 0 to kRight both ways. Rows run
      // downwards, so Y is counted from the bottom.
      const double X = (c + 0.5) / side * kRight, Y = (side - r - 0.5) / side * kRight;
      // The inverse stereographic projection, which gives a unit vector. X = 0.4142 and Y = 0 give
      // (0.707, 0, 0.707), the direction [101] at the lower right corner.
      const double s = 1.0 + X * X + Y * Y;
      const kernel::Vec3 v{{2.0 * X / s, 2.0 * Y / s, (1.0 - X * X - Y * Y) / s}};
      // Keeps the directions with 0 <= y <= x <= z, the standard triangle; the other pixels stay
      // white. The last condition makes the curved side from [101] to [111].
      if (v.v[1] < 0.0 || v.v[1] > v.v[0] || v.v[0] > v.v[2]) continue;
      key.pixels[static_cast<std::size_t>(r) * side + c] = ipf_key_colour(v);
    }
  }
  const double unit = size / kRight;
  // [111] projects to equal X and Y of 0.577 / 1.577 = 0.366; at a size of 160 that is about 141
  // pixels right of and above the [001] corner.
  const double corner111 = (1.0 / std::sqrt(3.0)) / (1.0 + 1.0 / std::sqrt(3.0)) * unit;
  picture.text("key-label", "001", x - 4.0, y + size + 16.0, Anchor::middle, 12.0);
  picture.text("key-label", "101", x + size + 4.0, y + size + 16.0, Anchor::middle, 12.0);
  picture.text("key-label", "111", x + corner111 + 8.0, y + size - corner111 - 6.0, Anchor::start,
               12.0);
  picture.text("key-title", std::string("crystal direction along ") + axisName, x, y - 14.0,
               Anchor::start, 12.0);
}

}  // namespace

// keyAxis is 1, 2 or 3 for RD, TD or ND, and picks both the colours of the map and the name above
// the key.
Picture grains_picture(const MapDrawing& d, int keyAxis) {
  Picture picture;
  picture.width = static_cast<int>(kLeft) + kMapWidth + 260;
  picture.height = static_cast<int>(kTop) + kMapHeight + 40;
  const char* axisName = keyAxis == 1 ? "RD" : keyAxis == 2 ? "TD" : "ND";
  const auto& q = *d.orientations;
  draw_map(
      picture, d,
      [&](std::int32_t p) {
        const maps::MapPoint& point = d.map->points[static_cast<std::size_t>(p)];
        // Points that do not count have no grain colour: white if they are of the phase taken,
        // grey if they are of another.
        if (!point.counts) return point.phase == d.map->phaseTaken ? kWhite : kOtherPhase;
        // The sample axis in crystal axes: column keyAxis of g.
        const kernel::Mat3 g = kernel::matrix_of_quaternion(q[static_cast<std::size_t>(p)]);
        return ipf_key_colour(kernel::Vec3{{g.at(1, keyAxis), g.at(2, keyAxis), g.at(3, keyAxis)}});
      },
      true, 260.0);
  char title[256];
  // snprintf cuts a long file name at the end of the buffer, so the title may be shortened but
  // does not overflow.
  std::snprintf(title, sizeof title, "%s: %zu grains", canvas::title_file_name(d.map->file).c_str(),
                d.grains->grains.size());
  picture.text("title", title, kLeft, 26.0, Anchor::start, 15.0).bold = true;
  picture.text("subtitle", "grain boundaries black, Σ3 boundaries red", kLeft, 46.0, Anchor::start,
               12.0);
  // Placed by the full map width, so the key does not shift with the map's shape. Its lowest
  // labels are 216 below kTop, within the 260 asked of draw_map.
  draw_key(picture, kLeft + kMapWidth + 50.0, kTop + 40.0, 160.0, axisName);
  return picture;
}

Picture twins_picture(const MapDrawing& d, const mapgrains::TwinStatistics& stats) {
  Picture picture;
  picture.width = static_cast<int>(kLeft) + kMapWidth + 330;
  picture.height = static_cast<int>(kTop) + kMapHeight + 40;
  // Every grain starts as an ordinary one and the twins then overwrite their entries, so that each
  // pixel costs just one lookup.
  std::vector<std::uint32_t> colourOfGrain(d.grains->grains.size(), kOtherGrain);
  for (const mapgrains::Twin& twin : d.families->twins) {
    const auto g = static_cast<std::size_t>(twin.grain);
    // A negative plane must be sorted out first, since the plane is the index into the parent's
    // ranks.
    colourOfGrain[g] = twin.plane < 0
                           ? kTwinOfTwin
                           : rgb_of(canvas::variant_colour(
                                 twin.parentPlanes.rank[static_cast<std::size_t>(twin.plane)]));
  }
  draw_map(
      picture, d,
      [&](std::int32_t p) {
        const std::int32_t g = d.grains->grainOfPoint[static_cast<std::size_t>(p)];
        // Grain numbers start at 0 and the marks for other points are negative, so this test must
        // come before the array is used.
        if (g >= 0) return colourOfGrain[static_cast<std::size_t>(g)];
        return g == mapgrains::kSmallGrainPoint ? kOtherGrain : kWhite;
      },
      false, 470.0);
  char title[256];
  std::snprintf(title, sizeof title, "%s: %lld twins, %s of the indexed area",
                canvas::title_file_name(d.map->file).c_str(), static_cast<long long>(stats.twins),
                percent(stats.twinAreaFraction).c_str());
  picture.text("title", title, kLeft, 26.0, Anchor::start, 15.0).bold = true;
  picture.text("subtitle", "each twin in the colour of its plane's rank; twins of twins dark grey",
               kLeft, 46.0, Anchor::start, 12.0);

  // The histogram: per rank a bar by number and a bar by area, a dashed line at 25 %.
  const double x0 = kLeft + kMapWidth + 60.0, y0 = kTop + 340.0, height = 300.0, groupWidth = 56.0;
  picture.line("axis", x0, y0, x0 + 4 * groupWidth, y0, "#000000");
  picture.line("axis", x0, y0, x0, y0 - height, "#000000");
  for (int tick = 0; tick <= 4; ++tick) {
    const double y = y0 - height * tick / 4.0;
    picture.line("tick", x0 - 4.0, y, x0, y, "#000000");
    picture.text("tick-label", std::to_string(25 * tick) + " %", x0 - 7.0, y + 4.0, Anchor::end,
                 11.0);
  }
  for (int rank = 1; rank <= 4; ++rank) {
    // Ranks count from 1, the arrays of shares from 0.
    const auto k = static_cast<std::size_t>(rank - 1);
    // Each group holds two bars of 18 with a gap of 2, 38 in all, so gx + 19 is the middle where
    // the labels stand.
    const double gx = x0 + (rank - 1) * groupWidth + 8.0;
    const std::string colour(canvas::variant_colour(rank));
    const double byNumber = height * stats.numberShare[k], byArea = height * stats.areaShare[k];
    // A bar of no height would still leave its outline on the axis.
    if (byNumber > 0.0) {
      picture.rect("bar number", gx, y0 - byNumber, 18.0, byNumber, colour, "#000000", 0.8);
    }
    if (byArea > 0.0) {
      picture.rect("bar area", gx + 20.0, y0 - byArea, 18.0, byArea, "#ffffff", colour, 2.0);
    }
    // The figure is the share by number, though it stands above the taller of the two bars.
    picture.text("bar-label", percent(stats.numberShare[k]), gx + 19.0,
                 y0 - std::max(byNumber, byArea) - 6.0, Anchor::middle, 10.0);
    picture.text("rank-label", std::to_string(rank), gx + 19.0, y0 + 16.0, Anchor::middle, 12.0);
  }
  // Four planes chosen at random would each get a quarter of the twins, hence the line at a
  // quarter of the height.
  Shape& random = picture.add(ShapeKind::line, "random-share");
  random.points = {{x0, y0 - height / 4.0}, {x0 + 4 * groupWidth, y0 - height / 4.0}};
  random.stroke = "#555555";
  random.dash = 5.0;
  picture.text("axis-title", "rank of the twin's plane", x0 + 2 * groupWidth, y0 + 36.0,
               Anchor::middle, 12.0);
  picture.text("histogram-title", "twins by rank", x0, y0 - height - 24.0, Anchor::start, 13.0)
      .bold = true;
  const double ly = y0 + 64.0;
  picture.rect("legend number", x0, ly - 10.0, 14.0, 12.0, "#777777", "#000000", 0.8);
  picture.text("legend", "by number", x0 + 20.0, ly, Anchor::start, 12.0);
  picture.rect("legend area", x0, ly + 8.0, 14.0, 12.0, "#ffffff", "#777777", 2.0);
  picture.text("legend", "by area", x0 + 20.0, ly + 18.0, Anchor::start, 12.0);
  Shape& legendRandom = picture.add(ShapeKind::line, "legend random-share");
  legendRandom.points = {{x0, ly + 32.0}, {x0 + 14.0, ly + 32.0}};
  legendRandom.stroke = "#555555";
  legendRandom.dash = 4.0;
  picture.text("legend", "a plane chosen at random", x0 + 20.0, ly + 36.0, Anchor::start, 12.0);
  return picture;
}

}  // namespace twinmap
