// The predominant twin reorientation of the aggregate: twinned volume is not carried as volume
// of its own; whole grains are turned into a twin orientation instead, as many as keep the
// reoriented volume up with the accumulated twin volume. After each step, while the reoriented
// volume V_r is below the accumulated twin volume V_a, the grain not yet reoriented of the
// largest accumulated twin fraction above the threshold A1 + A2 V_r / V_a (ties: the lower
// grain index) is turned 180 degrees about the plane normal of its twin system of the largest
// accumulated fraction (ties: the lower system number). Runs over the grains in order, on one
// thread.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "taylor/grain_step.h"

namespace taylor {

struct ReorientationRule {
  double a1 = 0.25;
  double a2 = 0.25;
};

// The volumes of the aggregate, in the grains' weights: sum of weight x twinTotal, and the
// sum of the weights of the reoriented grains.
struct TwinVolumes {
  double accumulated = 0.0;
  double reoriented = 0.0;
};

// Reorients grains by the rule and adds their weights to volumes.reoriented; returns their
// indices in the order they were turned. weights[i] belongs to grains[i].
std::vector<std::size_t> reorient_grains(std::span<GrainState> grains,
                                         std::span<const double> weights,
                                         const ReorientationRule& rule, TwinVolumes& volumes);

// The twin system (1..12) of the grain's largest accumulated fraction, the lower on a tie.
int predominant_twin_system(const GrainState& grain);

// g turned 180 degrees about the plane normal h of twin system `system` (1..12), crystal axes:
// (2 h h^T - I) g.
kernel::Mat3 twin_orientation(const kernel::Mat3& g, int system);

}  // namespace taylor
