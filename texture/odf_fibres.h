// The ODF along the fibres of fcc rolling textures: the alpha fibre (phi1 0 to 90 degrees at
// Phi = 45, phi2 = 0), the beta fibre (for phi2 from 45 to 90 degrees by 5, the largest f within
// 10 degrees in phi1 and Phi of its skeleton line, which runs piecewise linear in (phi1, Phi)
// against phi2 through Copper (90, 35.26, 45), S (58.98, 36.70, 63.43) and Brass (35.26, 45,
// 90)) and the tau fibre (phi1 = 90, Phi 0 to 90, phi2 = 45).
#pragma once

#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "texture/density_kernel.h"
#include "texture/odf.h"

namespace texture {

enum class FibreKind { alpha, beta, tau };

struct FibrePoint {
  double position = 0.0;   // phi1 (alpha), phi2 (beta), Phi (tau), degrees
  double f = 0.0;          // MRD
  kernel::BungeAngles at;  // where f was taken (beta: the point found)
};

struct Fibre {
  FibreKind kind = FibreKind::alpha;
  std::vector<FibrePoint> points;
};

inline constexpr double kFibreStepDeg = 2.5;  // of the alpha and tau fibres
inline constexpr double kBetaStepDeg = 5.0;
inline constexpr double kBetaReachDeg = 10.0;
inline constexpr double kBetaGridDeg = 0.5;

// "alpha", "beta", "tau": as --data names them.
const char* fibre_name(FibreKind kind);
// "phi1", "phi2", "Phi": the angle along the fibre.
const char* fibre_axis_name(FibreKind kind);

// The beta fibre's skeleton point (phi1, Phi) at phi2 (45 to 90 degrees).
kernel::BungeAngles beta_skeleton(double phi2Deg);

// The three fibres of the histogram's ODF, the beta fibre's points searched on threads.
std::vector<Fibre> odf_fibres(const OrientationHistogram& histogram, const OdfKernel& kernel,
                              int threads);

// The positions along the fibre where a component of the table lies on it (within 0.5 degrees):
// its short label and its position, in the order of the fibre.
struct FibreMark {
  std::string label;
  double position = 0.0;
};
std::vector<FibreMark> fibre_marks(FibreKind kind);

}  // namespace texture
