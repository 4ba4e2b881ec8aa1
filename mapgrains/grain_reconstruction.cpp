// Grain reconstruction: the edge tests on threads, the joining and every sum in file order on
// one, so that the grains, their numbers and every digit of their means are the same on any
// number of threads.
#include "mapgrains/grain_reconstruction.h"

#include <cmath>
#include <numeric>

#include "kernel/algebra.h"
#include "mapgrains/parallel_range.h"

namespace mapgrains {
namespace {

// Bits of one edge's result. An edge with 0 is passed over by the joining and by the boundary
// step; kJoined and kSigma3 are never set together, and both imply kCounts.
enum EdgeFlag : std::uint8_t { kCounts = 1, kJoined = 2, kSigma3 = 4 };

// Follows parents up to the point that is its own parent. It also shortens the path as it goes, so
// even a lookup writes to parent and must stay on one thread. With the chain 3 -> 2 -> 1 -> 0, a
// call for 3 relinks 3 to 1 and returns 0.
std::int32_t find_root(std::vector<std::int32_t>& parent, std::int32_t i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    std::int32_t& up = parent[static_cast<std::size_t>(i)];
    up = parent[static_cast<std::size_t>(up)];  // path halving
    i = up;
  }
  return i;
}

}  // namespace

std::vector<kernel::Quaternion> point_orientations(const maps::PointMap& map, int threads) {
  std::vector<kernel::Quaternion> q(map.points.size());
  // Each index is written by one range only and the vector already has its full size, so no lock
  // is needed.
  parallel_range(q.size(), threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      q[i] = kernel::quaternion_of_matrix(kernel::bunge_matrix(map.points[i].angles));
    }
  });
  return q;
}

// Here q is indexed like map.points, and the grid's edges index the same points, so all three must
// come from one map. Each step uses what the one before left: flags, components, grains, means,
// then boundaries.
GrainMap reconstruct_grains(const maps::PointMap& map, const MapGrid& grid,
                            const std::vector<kernel::Quaternion>& q, const GrainOptions& options) {
  const std::size_t count = map.points.size();
  GrainMap result;
  result.points = static_cast<std::int64_t>(count);
  result.pointArea = grid.pointArea;

  // 1. Each edge: do both points count, is it within the threshold, and if not, is it Σ3.
  std::vector<std::uint8_t> flags(grid.edges.size(), 0);
  // One byte per edge lets neighbouring ranges write side by side; a packed vector<bool> would
  // make them share bytes.
  parallel_range(grid.edges.size(), options.threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t e = begin; e < end; ++e) {
      const GridEdge& edge = grid.edges[e];
      const auto a = static_cast<std::size_t>(edge.a), b = static_cast<std::size_t>(edge.b);
      if (!map.points[a].counts || !map.points[b].counts) continue;
      std::uint8_t f = kCounts;
      // A disorientation exactly at the threshold joins. The Σ3 test runs only for edges above it.
      if (kernel::cubic_disorientation_deg(q[a], q[b]) <= options.thresholdDeg) {
        f |= kJoined;
      } else if (sigma3_deviation_deg(q[a], q[b]) <= options.brandonDeg) {
        f |= kSigma3;
      }
      flags[e] = f;
    }
  });

  // 2. The joined points' components.
  std::vector<std::int32_t> parent(count);
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t e = 0; e < grid.edges.size(); ++e) {
    if (!(flags[e] & kJoined)) continue;
    const std::int32_t ra = find_root(parent, grid.edges[e].a);
    const std::int32_t rb = find_root(parent, grid.edges[e].b);
    if (ra == rb) continue;
    // The smaller index becomes the root, so links only ever lead to lower indices and a
    // component's root is its first point in file order.
    if (ra < rb) {
      parent[static_cast<std::size_t>(rb)] = ra;
    } else {
      parent[static_cast<std::size_t>(ra)] = rb;
    }
  }

  // 3. Components numbered in the order of their first points; their sizes.
  std::vector<std::int32_t> component(count, kNotGrainPoint);
  std::vector<std::int32_t> componentOfRoot(count, -1);
  std::vector<std::int64_t> size;
  std::vector<std::int32_t> first;
  for (std::size_t i = 0; i < count; ++i) {
    if (!map.points[i].counts) continue;
    ++result.grainPoints;
    // A point with no joined edge is still its own root and becomes a component of one point.
    const auto root = static_cast<std::size_t>(find_root(parent, static_cast<std::int32_t>(i)));
    if (componentOfRoot[root] < 0) {
      componentOfRoot[root] = static_cast<std::int32_t>(size.size());
      size.push_back(0);
      first.push_back(static_cast<std::int32_t>(i));
    }
    component[i] = componentOfRoot[root];
    ++size[static_cast<std::size_t>(component[i])];
  }
  // Swapping with an empty temporary releases the memory, which clear() would not promise; these
  // arrays hold one entry per map point.
  std::vector<std::int32_t>().swap(componentOfRoot);
  std::vector<std::int32_t>().swap(parent);

  // 4. Grains and small grains.
  std::vector<std::int32_t> grainOfComponent(size.size(), kSmallGrainPoint);
  for (std::size_t c = 0; c < size.size(); ++c) {
    if (size[c] >= options.minPoints) {
      grainOfComponent[c] = static_cast<std::int32_t>(result.grains.size());
      Grain grain;
      grain.points = size[c];
      grain.area = static_cast<double>(size[c]) * grid.pointArea;
      grain.firstPoint = first[c];
      result.grains.push_back(grain);
    } else {
      ++result.smallGrains;
      result.smallGrainPoints += size[c];
    }
  }
  result.grainOfPoint.assign(count, kNotGrainPoint);
  for (std::size_t i = 0; i < count; ++i) {
    if (component[i] >= 0) {
      result.grainOfPoint[i] = grainOfComponent[static_cast<std::size_t>(component[i])];
    }
  }

  // 5. Means: each point in its grain's first point's frame (on threads), summed in file order.
  std::vector<kernel::Quaternion> framed(count);
  // Points of one grain may be stored as different cubic equivalents, or as q and -q, and adding
  // those directly would cancel or blend unrelated values. Hence the common reference before the
  // sum.
  parallel_range(count, options.threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::int32_t g = result.grainOfPoint[i];
      if (g < 0) continue;
      const auto reference =
          static_cast<std::size_t>(result.grains[static_cast<std::size_t>(g)].firstPoint);
      framed[i] = in_frame_of(q[i], q[reference]);
    }
  });
  // The zeros are spelled out because a default Quaternion is the identity, whose w = 1 would bias
  // each sum.
  std::vector<kernel::Quaternion> sum(result.grains.size(), kernel::Quaternion{0.0, 0.0, 0.0, 0.0});
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t g = result.grainOfPoint[i];
    if (g < 0) continue;
    kernel::Quaternion& s = sum[static_cast<std::size_t>(g)];
    s = {s.w + framed[i].w, s.x + framed[i].x, s.y + framed[i].y, s.z + framed[i].z};
    Grain& grain = result.grains[static_cast<std::size_t>(g)];
    grain.x += map.points[i].x;
    grain.y += map.points[i].y;
  }
  for (std::size_t g = 0; g < result.grains.size(); ++g) {
    Grain& grain = result.grains[g];
    const kernel::Quaternion& s = sum[g];
    // Scaling the sum to unit length gives the mean direction, so dividing by the number of points
    // is unnecessary. The centroid does need that division, as x and y hold plain totals until
    // here.
    const double length = std::sqrt(kernel::dot4(s, s));
    grain.mean = {s.w / length, s.x / length, s.y / length, s.z / length};
    grain.angles = kernel::bunge_angles(kernel::matrix_of_quaternion(grain.mean));
    grain.x /= static_cast<double>(grain.points);
    grain.y /= static_cast<double>(grain.points);
  }
  std::vector<kernel::Quaternion>().swap(framed);
  std::vector<double> deviation(count, 0.0);
  // This needs the finished means, so it cannot be merged into the loop that frames the points.
  // The deviations are stored per point and added afterwards on one thread, because floating-point
  // sums depend on their order.
  parallel_range(count, options.threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::int32_t g = result.grainOfPoint[i];
      if (g >= 0) {
        deviation[i] =
            kernel::cubic_disorientation_deg(q[i], result.grains[static_cast<std::size_t>(g)].mean);
      }
    }
  });
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t g = result.grainOfPoint[i];
    if (g >= 0) result.grains[static_cast<std::size_t>(g)].meanDeviationDeg += deviation[i];
  }
  // A grain has at least its first point, so the divisor is not zero.
  for (Grain& grain : result.grains) grain.meanDeviationDeg /= static_cast<double>(grain.points);

  // 6. Boundary segments: edges between two components.
  for (std::size_t e = 0; e < grid.edges.size(); ++e) {
    if (!(flags[e] & kCounts)) continue;
    const GridEdge& edge = grid.edges[e];
    // Components are compared, not grainOfPoint, since two touching small grains share
    // kSmallGrainPoint yet have a boundary. An edge above the threshold is also dropped if its
    // points are joined by another route: with a 10 degree threshold, A-B 6 and B-C 6 join A and C
    // even where A-C is 12.
    if (component[static_cast<std::size_t>(edge.a)] == component[static_cast<std::size_t>(edge.b)])
      continue;
    const bool sigma3 = (flags[e] & kSigma3) != 0;
    const double length = grid.edgeLength[edge.kind];
    result.boundaries.push_back(BoundarySegment{edge.a, edge.b, length, sigma3});
    result.boundaryLength += length;
    // The Σ3 length is a part of boundaryLength, not an addition to it.
    if (sigma3) result.sigma3Length += length;
  }
  return result;
}

}  // namespace mapgrains
