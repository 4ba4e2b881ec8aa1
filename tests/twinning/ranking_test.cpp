// The exact bubble-sort passes: tie orders, whole-entry exchanges and NaN barriers, through
// sort_order (the programs' ranking) and through sort on whole entries.
#include "twinning/ranking.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/exactness/straightforward.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills position k with system k: its force, and k in the first element of matrix, h and u so
// that the test can follow each entry.
straightforward::Ranking ranking_of(const std::array<double, 12>& forces) {
  straightforward::Ranking ranking;
  for (int k = 1; k <= 12; ++k) {
    kernel::Mat3 M;
    M.a[0] = k;
    const kernel::Vec3 h{{static_cast<double>(k), 0.0, 0.0}};
    const kernel::Vec3 u{{0.0, static_cast<double>(k), 0.0}};
    ranking[k - 1].force = forces[k - 1];
    straightforward::set_ranking_entry(M, h, u, ranking, k);
  }
  return ranking;
}

std::vector<int> systems_of(const straightforward::Ranking& ranking) {
  std::vector<int> systems;
  for (const straightforward::TwinVariant& entry : ranking) {
    systems.push_back(static_cast<int>(entry.matrix.a[0]));
    // The entry moved as a whole.
    EXPECT_EQ(entry.h.v[0], entry.matrix.a[0]);
    EXPECT_EQ(entry.u.v[1], entry.matrix.a[0]);
  }
  return systems;
}

TEST(Makearray, CopiesTheEntryAndLeavesItsForce) {
  straightforward::Ranking ranking;
  ranking[4].force = 0.25;
  kernel::Mat3 M = kernel::identity_matrix();
  M.a[5] = 3.0;
  const kernel::Vec3 h{{1.0, 2.0, 3.0}}, u{{4.0, 5.0, 6.0}};
  straightforward::set_ranking_entry(M, h, u, ranking, 5);
  EXPECT_EQ(ranking[4].force, 0.25);
  EXPECT_EQ(ranking[4].matrix.a[5], 3.0);
  EXPECT_EQ(ranking[4].h.v[2], 3.0);
  EXPECT_EQ(ranking[4].u.v[0], 4.0);
  EXPECT_EQ(ranking[3].matrix.a[0], 0.0);  // no other position touched
}

struct SortCase {
  const char* name;
  std::array<double, 12> forces;  // by system 1..12
  std::vector<int> systems;       // by position 1..12 after the sort
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}

class SortOrder : public testing::TestWithParam<SortCase> {};

// The programs rank through sort_order: the systems in the same positions, and each force
// carried along with its system, bit for bit.
TEST_P(SortOrder, SortOrderFollowsTheFixedPasses) {
  std::array<double, 12> forces = GetParam().forces;
  twinning::VariantOrder order;
  twinning::sort_order(forces, order);
  std::vector<int> systems;
  for (int n = 0; n < 12; ++n) {
    systems.push_back(order[n] + 1);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(forces[n]),
              std::bit_cast<std::uint64_t>(GetParam().forces[order[n]]))
        << "position " << n + 1;
  }
  EXPECT_EQ(systems, GetParam().systems);
}

TEST_P(SortOrder, FollowsTheFixedPasses) {
  straightforward::Ranking ranking = ranking_of(GetParam().forces);
  straightforward::sort_ranking(ranking);
  EXPECT_EQ(systems_of(ranking), GetParam().systems);
}

INSTANTIATE_TEST_SUITE_P(
    Ranking, SortOrder,
    testing::Values(
        // Equal forces are exchanged too: all ties reverse the table.
        SortCase{"AllEqual",
                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                 {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // Neither stable nor reversed among ties: the 0.1 entries come out 9, 3, 5, 1.
        SortCase{"MixedTies",
                 {0.1, 0.2, 0.1, 0.2, 0.1, 0.2, 0.3, 0.3, 0.1, 0.0, 0.0, 0.3},
                 {12, 8, 7, 6, 4, 2, 9, 3, 5, 1, 10, 11}},
        // Distinct forces take sort_order's counting route, the others its passes.
        SortCase{"AlreadyDecreasing",
                 {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        SortCase{"Increasing",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                 {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        SortCase{"Scrambled",
                 {0.3, -0.1, 0.5, 0.2, -0.4, 0.1, 0.0, -0.2, 0.4, -0.3, 0.6, -0.5},
                 {11, 3, 9, 1, 4, 6, 7, 2, 8, 10, 5, 12}},
        // 0 and -0 are equal: a tie, exchanged like any other, so -0 comes first.
        SortCase{"SignedZerosTie",
                 {0.0, -0.0, 0.2, -0.1, 0.5, 0.3, -0.2, 0.4, 0.1, -0.3, -0.4, 0.6},
                 {12, 5, 8, 6, 3, 9, 2, 1, 4, 7, 10, 11}},
        // A NaN never takes part in an exchange: nothing crosses it, each side sorts alone.
        SortCase{"NaNIsABarrier",
                 {1, 2, 3, 4, 5, kNaN, 7, 8, 9, 10, 11, 12},
                 {5, 4, 3, 2, 1, 6, 12, 11, 10, 9, 8, 7}},
        SortCase{"AllNaN",
                 {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}),
    [](const testing::TestParamInfo<SortCase>& c) { return std::string(c.param.name); });

}  // namespace
