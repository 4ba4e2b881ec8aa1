// The pictures of a small map made in memory: a grain with a twin lamella and a grain alone.
// The pixels of the map show each point's grain in its colour (the key's colour of its
// orientation, or its twin's rank), the boundaries black and the Σ3 ones red; the histogram's
// bars hold the shares of the ranks.
#include "twinmap/map_pictures.h"

#include <gtest/gtest.h>

#include "canvas/palette.h"
#include "map_fixtures.h"
#include "twinmap/ipf_key.h"

namespace {

using kernel::Quaternion;
using mapfixtures::rotation_deg;

const Quaternion kA = rotation_deg(20.0, 1, 0, 0.3);
const Quaternion kB = kernel::product(rotation_deg(35.0, 1, 2, 3), kA);

struct Fixture {
  maps::PointMap map;
  mapgrains::MapGrid grid;
  std::vector<Quaternion> q;
  mapgrains::GrainMap grains;
  mapgrains::TwinFamilies families;

  Fixture() {
    // 30 x 16 points of step 1: A on columns 0..14 with its twin on plane 1 at rows 6..8,
    // columns 3..10; B on columns 15..29.
    map = mapfixtures::grid_map(30, 16, maps::GridKind::square, [](int c, int r) {
      if (c >= 15) return kB;
      if (r >= 6 && r <= 8 && c >= 3 && c <= 10) return mapgrains::twin_on_plane(kA, 1);
      return kA;
    });
    grid = mapgrains::map_grid(map);
    q = mapgrains::point_orientations(map, 1);
    grains = mapgrains::reconstruct_grains(map, grid, q, mapgrains::GrainOptions{});
    families = mapgrains::twin_families(grains, mapgrains::kBrandonSigma3Deg, mapgrains::Loading{});
  }
  twinmap::MapDrawing drawing() const {
    return {&map, &grid, &q, &grains, &families, mapgrains::kBrandonSigma3Deg};
  }
};

// The map raster's pixel at map position (x, y).
std::uint32_t pixel_at(const canvas::Picture& picture, double x, double y) {
  const auto rasters = canvas::select(picture, canvas::ShapeKind::raster, {"map"});
  EXPECT_EQ(rasters.size(), 1u);
  const canvas::Shape& r = *rasters[0];
  const double perUnit = r.rasterWidth / 30.0;  // the map spans 30 steps across
  const int column = static_cast<int>((x + 0.5) * perUnit),
            row = static_cast<int>((y + 0.5) * perUnit);
  return r.pixels[static_cast<std::size_t>(row) * r.rasterWidth + column];
}

std::uint32_t nd_colour(const Quaternion& q) {
  const kernel::Mat3 g = kernel::matrix_of_quaternion(q);
  return twinmap::ipf_key_colour(kernel::Vec3{{g.at(1, 3), g.at(2, 3), g.at(3, 3)}});
}

TEST(MapPictures, GrainsAreInTheKeyColourWithBlackAndRedBoundaries) {
  const Fixture f;
  ASSERT_EQ(f.grains.grains.size(), 3u);
  const canvas::Picture picture = twinmap::grains_picture(f.drawing(), 3);
  EXPECT_EQ(pixel_at(picture, 7.0, 2.0), nd_colour(kA));
  EXPECT_EQ(pixel_at(picture, 22.0, 8.0), nd_colour(kB));
  EXPECT_EQ(pixel_at(picture, 7.0, 7.0), nd_colour(mapgrains::twin_on_plane(kA, 1)));
  const canvas::Shape& r = *canvas::select(picture, canvas::ShapeKind::raster, {"map"})[0];
  std::size_t black = 0, red = 0;
  for (const std::uint32_t p : r.pixels) {
    black += p == 0x000000;
    red += p == 0xe0201b;
  }
  // A | B: one pixel column a row of pixels; the lamella's outline, all Σ3.
  EXPECT_EQ(black, static_cast<std::size_t>(r.rasterHeight));
  EXPECT_GT(red, 0u);
}

TEST(MapPictures, TwinsAreInTheirRankColourAndTheHistogramHoldsTheShares) {
  const Fixture f;
  ASSERT_EQ(f.families.twins.size(), 1u);
  const mapgrains::Twin& twin = f.families.twins[0];
  const int rank = twin.parentPlanes.rank[static_cast<std::size_t>(twin.plane)];
  const mapgrains::TwinStatistics stats = mapgrains::twin_statistics(f.grains, f.families);
  const canvas::Picture picture = twinmap::twins_picture(f.drawing(), stats);
  const std::string colour(canvas::variant_colour(rank));
  EXPECT_EQ(pixel_at(picture, 7.0, 7.0), std::stoul(colour.substr(1), nullptr, 16));
  EXPECT_EQ(pixel_at(picture, 7.0, 2.0), 0xd4d4d4u);
  const auto bars = canvas::select(picture, canvas::ShapeKind::rect, {"bar", "number"});
  ASSERT_EQ(bars.size(), 1u);  // only the twin's rank has a share
  EXPECT_EQ(bars[0]->fill, colour);
  EXPECT_DOUBLE_EQ(bars[0]->height, 300.0);  // 100 %
}

}  // namespace
