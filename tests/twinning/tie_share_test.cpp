/*
 * Runs share_tied_fractions over a table of rankings and compares each system's share and the
 * tieDecides flag with the expected figures. Forces and fractions go in by rank, order turns a
 * rank into a system, and the shares come back by system.
 */
#include "twinning/tie_share.h"

#include <gtest/gtest.h>

namespace twinning {
namespace {

TEST(TieShare, TiesPoolTheFractionsOfTheirRanks) {
  // order: rank n holds system 11 - (n - 1), so a tie's systems are easy to tell.
  const VariantOrder order = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  // Ranks after the third hold zero. Spread over a tie of eight, the sum gives 0.35 / 8 = 0.04375
  // each; ranks 2 and 3 tied give (0.1 + 0.05) / 2 = 0.075.
  const std::array<double, 12> fractions = {0.2, 0.1, 0.05};
  struct Case {
    const char* name;
    std::array<double, 12> forces;
    std::int32_t operating;
    std::array<double, 12> bySystem;  // system 0 first
    bool tieDecides;
  };
  const double g = 0.2357022603955158;
  const Case cases[] = {
      {"distinct forces: the rank rule",
       {0.5, 0.4, 0.3, 0.2, 0.1, 0, -0.1, -0.2, -0.3, -0.4, -0.45, -0.5},
       3,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05, 0.1, 0.2},
       false},
      // Goss under tension: eight at the top, the cut inside them.
      {"a tie across the cut",
       {g, g, g * (1 + 1e-15), g, g, g, g, g, -0.47, -0.47, -0.47, -0.47},
       3,
       {0, 0, 0, 0, 0.04375, 0.04375, 0.04375, 0.04375, 0.04375, 0.04375, 0.04375, 0.04375},
       true},
      {"a tie of two operating ranks",
       {0.5, 0.4, 0.4, 0.3, 0.2, 0.1, 0, -0.1, -0.2, -0.3, -0.4, -0.5},
       3,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.075, 0.075, 0.2},
       true},
      {"a tie below the cut changes nothing",
       {0.5, 0.4, 0.3, 0.2, 0.2, 0.2, 0, -0.1, -0.2, -0.3, -0.4, -0.5},
       3,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05, 0.1, 0.2},
       false},
      {"forces apart by more than the tolerance",
       {0.5, 0.5 - 1e-8, 0.3, 0.2, 0.1, 0, -0.1, -0.2, -0.3, -0.4, -0.45, -0.5},
       1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last case only one rank operates, so the 0.1 of rank 2 is not handed out and system
    // 10 expects 0.
    const SystemFractions shared = share_tied_fractions(c.forces, order, fractions, c.operating);
    for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(shared.bySystem[k], c.bySystem[k]) << k;
    EXPECT_EQ(shared.tieDecides, c.tieDecides);
  }
}

}  // namespace
}  // namespace twinning
