// The predominant twin reorientation on a small aggregate whose fractions are set by hand.
#include "taylor/twin_reorientation.h"

#include <gtest/gtest.h>

#include <vector>

#include "kernel/algebra.h"
#include "kernel/bunge.h"

namespace taylor {
namespace {

GrainState grain_with(double total, int system) {
  GrainState grain;
  grain.g = kernel::bunge_matrix({20, 30, 40});
  grain.twinFractions[system - 1] = static_cast<float>(total);
  grain.twinTotal = total;
  return grain;
}

double volume(const std::vector<GrainState>& grains, const std::vector<double>& weights) {
  double sum = 0.0;
  for (std::size_t i = 0; i < grains.size(); ++i) sum += weights[i] * grains[i].twinTotal;
  return sum;
}

TEST(TwinReorientation, TurnsTheMostTwinnedGrainsWhileTheThresholdAllows) {
  // Fractions 0.3 (grain 0), 0.6 (1), 0.6 (2), 0.45 (3), 0.1 (4): the accumulated volume is
  // 2.05 in weights of 1. The tie of grains 1 and 2 goes to grain 1; the threshold 0.25 + 0.25
  // Vr/Va rises to 0.25 + 0.25 * 2/2.05 = 0.494 after two, above grain 3's 0.45: two are turned.
  std::vector<GrainState> grains = {grain_with(0.3, 1), grain_with(0.6, 5), grain_with(0.6, 7),
                                    grain_with(0.45, 2), grain_with(0.1, 3)};
  const std::vector<double> weights(grains.size(), 1.0);
  TwinVolumes volumes;
  volumes.accumulated = volume(grains, weights);
  const std::vector<std::size_t> turned = reorient_grains(grains, weights, {}, volumes);
  EXPECT_EQ(turned, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(volumes.reoriented, 2.0);
  EXPECT_EQ(grains[1].twinSystem, 5);
  EXPECT_TRUE(grains[2].reoriented);
  EXPECT_FALSE(grains[3].reoriented);
  // A lower threshold takes grain 3 too; then V_r = 3 >= V_a and grain 0 stays.
  std::vector<GrainState> again = {grain_with(0.3, 1), grain_with(0.6, 5), grain_with(0.6, 7),
                                   grain_with(0.45, 2), grain_with(0.1, 3)};
  TwinVolumes fresh;
  fresh.accumulated = volume(again, weights);
  EXPECT_EQ(reorient_grains(again, weights, {0.25, 0.0}, fresh),
            (std::vector<std::size_t>{1, 2, 3}));
  // Nothing more once the reoriented volume has caught up.
  EXPECT_TRUE(reorient_grains(again, weights, {0.25, 0.0}, fresh).empty());
}

TEST(TwinReorientation, TheTwinIsTheLatticeTurnedAboutThePlaneNormal) {
  GrainState grain = grain_with(0.0, 1);
  grain.twinFractions = {0.1f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(predominant_twin_system(grain), 2);  // the tie of 2 and 9 to the lower number
  const kernel::Mat3 twin = twin_orientation(grain.g, 9);
  // Twin system 9 lies on (-1 1 -1): the twin keeps that normal and turns the rest by 180
  // degrees, so twinning twice gives the grain back.
  const kernel::Vec3 h{{-1.0 / std::sqrt(3.0), 1.0 / std::sqrt(3.0), -1.0 / std::sqrt(3.0)}};
  const kernel::Mat3 twice = twin_orientation(twin, 9);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(twice.a[k], grain.g.a[k], 1e-15);
  // The sample direction along h is the same in both lattices.
  const kernel::Mat3 gt{{grain.g.a[0], grain.g.a[3], grain.g.a[6], grain.g.a[1], grain.g.a[4],
                         grain.g.a[7], grain.g.a[2], grain.g.a[5], grain.g.a[8]}};
  const kernel::Vec3 sample = kernel::matrix_vector(gt, h);
  const kernel::Vec3 back = kernel::matrix_vector(twin, sample);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back.v[i], h.v[i], 1e-15);
}

}  // namespace
}  // namespace taylor
