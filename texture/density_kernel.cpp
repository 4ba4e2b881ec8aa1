// The kernels of the texture densities: the von Mises-Fisher kernel on the sphere and the de la
// Vallee Poussin kernel on the rotation group, each with its reach for a given cut.
#include "texture/density_kernel.h"

#include <cmath>
#include <numbers>

#include "kernel/angles.h"

namespace texture {

namespace {

// log C of cos^{2 kappa}(omega / 2) over the rotation group with its normalised measure
// (2 / pi) sin^2(omega / 2) d omega: C = sqrt(pi) Gamma(kappa + 2) / Gamma(kappa + 1/2).
double log_exact_normalisation(double kappa) {
  return 0.5 * std::log(std::numbers::pi) + std::lgamma(kappa + 2.0) - std::lgamma(kappa + 0.5);
}

}  // namespace

double kappa_of_halfwidth(double halfwidthDeg) {
  return std::log(2.0) / (1.0 - std::cos(halfwidthDeg * kernel::kRadiansPerDegree));
}

SphereKernelReach sphere_kernel_reach(double kappa, double cut) {
  // exp(kappa (t - 1)) < cut beyond this cosine.
  const double smallestT = 1.0 + std::log(cut) / kappa;
  return {smallestT, smallestT > -1.0 ? std::acos(smallestT) / kernel::kRadiansPerDegree : 180.0};
}

OdfKernel odf_kernel(double halfwidthDeg, double cut) {
  OdfKernel k;
  k.halfwidthDeg = halfwidthDeg;
  k.cut = cut;
  k.kappa =
      -std::log(2.0) / (2.0 * std::log(std::cos(halfwidthDeg * kernel::kRadiansPerDegree / 2.0)));
  k.exactNormalisation = std::exp(log_exact_normalisation(k.kappa));
  // c^{2 kappa} = cut at c = cut^{1 / (2 kappa)}.
  k.reachCosine = std::exp(std::log(cut) / (2.0 * k.kappa));
  k.reachDeg = 2.0 * std::acos(k.reachCosine) / kernel::kRadiansPerDegree;
  // The cut kernel's integral, Simpson's rule in omega over [0, reach].
  constexpr int kIntervals = 20000;
  const double reach = k.reachDeg * kernel::kRadiansPerDegree;
  double sum = 0.0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double omega = reach * i / kIntervals;
    const double c = std::cos(omega / 2.0), s = std::sin(omega / 2.0);
    const double value = std::pow(c, 2.0 * k.kappa) * s * s;
    sum += value * (i == 0 || i == kIntervals ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0));
  }
  const double integral = sum * (reach / kIntervals) / 3.0 * (2.0 / std::numbers::pi);
  k.normalisation = 1.0 / integral;
  k.table.resize(OdfKernel::kTableSteps + 1);
  for (int i = 0; i <= OdfKernel::kTableSteps; ++i) {
    const double c = k.reachCosine + (1.0 - k.reachCosine) * i / OdfKernel::kTableSteps;
    k.table[static_cast<std::size_t>(i)] = k.normalisation * std::pow(c, 2.0 * k.kappa);
  }
  return k;
}

}  // namespace texture
