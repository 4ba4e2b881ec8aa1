// The kernels of the texture densities, each cut where it falls below a fraction of its peak
// that the caller gives: each picture keeps its own (the pole density 1e-7, the inverse pole
// figure and the ODF 1e-4), and so its bytes.
#pragma once

#include <vector>

namespace texture {

// On the sphere (the pole density, the inverse pole figure): the von Mises-Fisher kernel
// exp(kappa (cos theta - 1)), of the concentration whose kernel falls to half its peak at the
// half-width.
double kappa_of_halfwidth(double halfwidthDeg);
// Where the kernel is cut: below the cosine smallestT of the angle, exp(kappa (t - 1)) < cut;
// reachDeg is that angle in degrees (180 when the kernel reaches everywhere).
struct SphereKernelReach {
  double smallestT = -1.0;
  double reachDeg = 180.0;
};
SphereKernelReach sphere_kernel_reach(double kappa, double cut);

// On the rotation group (the ODF): the de la Vallee Poussin kernel C cos^{2 kappa}(omega / 2) of
// a half-width h (K(h) = K(0) / 2), kappa from cos^{2 kappa}(h / 2) = 1/2. It is cut where it
// falls below `cut` of its peak (omega > reachDeg), and C normalises the cut kernel to 1, so the
// mean of f stays 1.
struct OdfKernel {
  double halfwidthDeg = 0.0;
  double cut = 0.0;  // the fraction of the peak below which the kernel is left out
  double kappa = 0.0;
  double normalisation = 0.0;       // C of the cut kernel
  double exactNormalisation = 0.0;  // C of the whole kernel (the direct sum's)
  double reachDeg = 0.0;
  double reachCosine = 1.0;  // cos(reachDeg / 2)
  // C c^{2 kappa} at cosines c from reachCosine to 1 on a regular step, for interpolation.
  std::vector<double> table;

  // The cut kernel at the cosine c of half the misorientation angle (0 beyond the reach).
  double at_cosine(double c) const {
    if (c < reachCosine) return 0.0;
    const double position = (c - reachCosine) / (1.0 - reachCosine) * kTableSteps;
    const int i = position < kTableSteps ? static_cast<int>(position) : kTableSteps - 1;
    const double t = position - i;
    const double* at = table.data() + i;
    return at[0] + t * (at[1] - at[0]);
  }
  static constexpr int kTableSteps = 8192;
};
OdfKernel odf_kernel(double halfwidthDeg, double cut);

}  // namespace texture
