// Tied driving forces. A symmetric orientation (ideal Goss under tension: eight systems at
// m = 0.2357) has systems whose forces differ only by rounding; the rank order among them then
// follows from the rounding and from the order of the table, and so does which of them operate.
// Sharing gives every system of a tie the mean of the fractions its ranks hold: the expected
// outcome over an infinitesimal perturbation of the orientation, the same for every symmetric
// description of it.
#pragma once

#include <array>
#include <cstdint>

#include "twinning/variant_order.h"

namespace twinning {

// How texpole turns the ranked forces into the systems' fractions (`--ties rank|share`).
enum class TieRule {
  Rank,   // the fraction of rank n goes to the system ranked n (the classic rule)
  Share,  // the fractions of the ranks of a tie are pooled and shared by its systems
};

// Two ranked forces are tied when they differ by at most this times the largest magnitude of
// the twelve; a tie is a run of consecutive ranks, each tied to the one before it.
inline constexpr double kTieTolerance = 1e-9;

// The fractions of a grain by system (table index, 0-based), and whether they differ from the
// rank rule's: a tie holds ranks of different fractions (one of them operating, the other not,
// or two operating with different fractions).
struct SystemFractions {
  std::array<double, 12> bySystem{};
  bool tieDecides = false;
};

// forces[n-1] is the force of the system order[n-1] ranked n (non-increasing); fractions[n-1]
// the fraction of rank n for n <= operating (at most 12), none beyond. Every tie's ranks pool
// their fractions, and each of its systems gets the pool divided by the tie's size; the other
// systems get their rank's fraction.
SystemFractions share_tied_fractions(const std::array<double, 12>& forces,
                                     const VariantOrder& order,
                                     const std::array<double, 12>& fractions,
                                     std::int32_t operating);

}  // namespace twinning
