// The rank order of the twelve twin systems under a loading, as mjtmall and twin rank them, and
// a memo of the last loading for callers that rank the same loading again and again.
#pragma once

#include <array>

#include "kernel/types.h"
#include "twinning/loading_code.h"
#include "twinning/ranking.h"

namespace twinning {

// order := the table index (0-based) of the system at each position of the sorted ranking, with
// the driving forces and the passes of mjtmall and twin. With code 2 the forces are the resolved
// shear stresses of S and a is not read; otherwise they are Schmid factors along a, which comes
// back as the twelve normalisations in schmid leave it.
void rank_variants(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code);

// The last loading ranked and what it gave.
struct VariantOrderMemo {
  bool valid = false;
  LoadingCode code = 0;
  kernel::Vec3 axisIn;   // a as it was handed in (code other than 2)
  kernel::Vec3 axisOut;  // a as the ranking left it
  kernel::Mat3 stress;   // S (code 2)
  // Every factor was taken along axisOut, which one more normalisation leaves unchanged: then
  // axisOut handed in gives the same factors, the same order and itself back.
  bool uniform = false;
  VariantOrder order{};
};

// rank_variants, except that a loading bit-identical to the memo's (the same code, and the same
// a or, for code 2, the same S) takes the memo's order and normalised axis without ranking. The
// ranking is a function of those bits alone, so the result is the same either way. The axis the
// memo's ranking left also counts as the same loading when it is uniform (above).
void rank_variants(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code,
                   VariantOrderMemo& memo);

}  // namespace twinning
