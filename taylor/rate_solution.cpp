// Newton's method with a backtracking line search on the rate potential. The Jacobian
// sum_s (n / tau_c,s) |x_s|^(n-1) P_s P_s^T is symmetric positive (semi)definite; a floor of
// 1e-12 of its mean diagonal keeps the Cholesky factorisation defined when few systems carry the
// stress, and only changes the step, never the solution.
#include "taylor/rate_solution.h"

#include <cmath>

namespace taylor {
namespace {

using Matrix5 = std::array<std::array<double, 5>, 5>;

struct Evaluation {
  Deviator residual;  // sum_s gdot_s P_s - D: the potential's gradient
  Matrix5 jacobian{};
  double potential = 0.0;
  std::array<double, kSlipSystemCount> slip{};
  std::array<double, kTwinSystemCount> twin{};
};

double norm5(const Deviator& a) {
  return std::sqrt(dot5(a, a));
}

// One system's share of the potential, the residual and the Jacobian; oneSided: a twin system.
// |x|^(n-1): by repeated squaring for a whole exponent (n = 20 takes six products instead of a
// pow call), by std::pow otherwise. Either way the same operations on every thread.
struct PowerLaw {
  double n = 20.0;
  int whole = -1;  // n - 1 when it is a whole number up to 255, else -1

  explicit PowerLaw(double exponent) : n(exponent) {
    const double m = exponent - 1.0;
    if (m >= 0.0 && m <= 255.0 && m == std::floor(m)) whole = static_cast<int>(m);
  }
  double power(double ax) const {
    if (whole < 0) return std::pow(ax, n - 1.0);
    double result = 1.0, square = ax;
    for (int e = whole; e != 0; e >>= 1) {
      if (e & 1) result *= square;
      square *= square;
    }
    return result;
  }
};

void add_system(const ShearSystem& system, double tauc, const PowerLaw& law, bool oneSided,
                const Deviator& s, Evaluation& e, double& rate) {
  const double x = dot5(system.schmid, s) / tauc;
  if (oneSided && !(x > 0.0)) {
    rate = 0.0;
    return;
  }
  const double ax = std::fabs(x);
  const double n = law.n;
  const double power = law.power(ax);  // |x|^(n-1)
  rate = x * power;
  e.potential += tauc * (ax * ax * power) / (n + 1.0);
  for (int i = 0; i < 5; ++i) e.residual.c[i] += rate * system.schmid.c[i];
  const double slope = n * power / tauc;
  for (int i = 0; i < 5; ++i) {
    const double a = slope * system.schmid.c[i];
    for (int j = 0; j <= i; ++j) e.jacobian[i][j] += a * system.schmid.c[j];
  }
}

Evaluation evaluate(const Deviator& D, const RateLaw& law, bool twins, const Deviator& s) {
  const ShearSystems& systems = shear_systems();
  const PowerLaw power(law.exponent);
  Evaluation e;
  for (int i = 0; i < 5; ++i) e.residual.c[i] = -D.c[i];
  e.potential = -dot5(D, s);
  for (int k = 0; k < kSlipSystemCount; ++k) {
    add_system(systems.slip[k], 1.0, power, false, s, e, e.slip[k]);
  }
  if (twins) {
    for (int k = 0; k < kTwinSystemCount; ++k) {
      add_system(systems.twin[k], law.twinRatio, power, true, s, e, e.twin[k]);
    }
  }
  return e;
}

// x := A^-1 b for the symmetric A whose lower triangle is given, by Cholesky; A is floored on
// its diagonal first.
Deviator solve_symmetric(Matrix5 A, const Deviator& b) {
  double trace = 0.0;
  for (int i = 0; i < 5; ++i) trace += A[i][i];
  const double floor = 1e-12 * trace / 5.0 + 1e-300;
  for (int i = 0; i < 5; ++i) A[i][i] += floor;
  for (int j = 0; j < 5; ++j) {
    double diagonal = A[j][j];
    for (int k = 0; k < j; ++k) diagonal -= A[j][k] * A[j][k];
    const double root = std::sqrt(diagonal > floor ? diagonal : floor);
    A[j][j] = root;
    for (int i = j + 1; i < 5; ++i) {
      double value = A[i][j];
      for (int k = 0; k < j; ++k) value -= A[i][k] * A[j][k];
      A[i][j] = value / root;
    }
  }
  Deviator y;
  for (int i = 0; i < 5; ++i) {
    double value = b.c[i];
    for (int k = 0; k < i; ++k) value -= A[i][k] * y.c[k];
    y.c[i] = value / A[i][i];
  }
  Deviator x;
  for (int i = 4; i >= 0; --i) {
    double value = y.c[i];
    for (int k = i + 1; k < 5; ++k) value -= A[k][i] * x.c[k];
    x.c[i] = value / A[i][i];
  }
  return x;
}

Deviator initial_stress(const Deviator& D) {
  double largest = 0.0;
  for (const ShearSystem& system : shear_systems().slip) {
    largest = std::fmax(largest, std::fabs(dot5(system.schmid, D)));
  }
  Deviator s;
  for (int i = 0; i < 5; ++i) s.c[i] = D.c[i] / largest;
  return s;
}

// The rate part of the potential is homogeneous of degree n + 1 in s, so along the direction
// of s its minimum lies at lambda s with lambda^n = D : s / sum_s tau_c,s |x_s|^(n+1): s and e
// are moved there. False (nothing changed) when D : s is not positive.
bool scale_to_optimum(const Deviator& D, const RateLaw& law, bool twins, Deviator& s,
                      Evaluation& e) {
  const double work = dot5(D, s);
  const double power = (e.potential + work) * (law.exponent + 1.0);  // sum tau_c |x|^(n+1)
  if (!(work > 0.0) || !(power > 0.0) || !std::isfinite(power)) return false;
  const double lambda = std::pow(work / power, 1.0 / law.exponent);
  for (int i = 0; i < 5; ++i) s.c[i] *= lambda;
  e = evaluate(D, law, twins, s);
  return true;
}

}  // namespace

RateSolution solve_rates(const Deviator& D, const RateLaw& law, bool twins, const Deviator* start) {
  const double size = norm5(D);
  const double target = kRateTolerance * size;
  Deviator s = start != nullptr ? *start : initial_stress(D);
  Evaluation e = evaluate(D, law, twins, s);
  if (!std::isfinite(e.potential) || !scale_to_optimum(D, law, twins, s, e)) {
    s = initial_stress(D);
    e = evaluate(D, law, twins, s);
    scale_to_optimum(D, law, twins, s, e);
  }
  for (int iteration = 0;; ++iteration) {
    const double residual = norm5(e.residual);
    if (residual <= target) {
      RateSolution solution;
      solution.stress = s;
      solution.slip = e.slip;
      solution.twin = e.twin;
      solution.iterations = iteration;
      return solution;
    }
    if (iteration == kMostNewtonSteps || !std::isfinite(residual)) {
      throw RateSolveError{residual / size};
    }
    Deviator minus;
    for (int i = 0; i < 5; ++i) minus.c[i] = -e.residual.c[i];
    const Deviator step = solve_symmetric(e.jacobian, minus);
    // A step is taken when it lowers the potential enough (Armijo) or, where the potential's
    // changes are lost in its rounding, when it lowers the residual; halved until it does.
    const double slope = dot5(e.residual, step);  // negative: a descent direction
    double alpha = 1.0;
    for (int halving = 0;; ++halving, alpha *= 0.5) {
      Deviator trial;
      for (int i = 0; i < 5; ++i) trial.c[i] = s.c[i] + alpha * step.c[i];
      Evaluation t = evaluate(D, law, twins, trial);
      const bool lower = t.potential <= e.potential + 1e-4 * alpha * slope;
      if (lower || norm5(t.residual) < residual) {
        s = trial;
        e = t;
        break;
      }
      if (halving == 60) throw RateSolveError{residual / size};
    }
    // A damped step is put back on the potential's best scale along its direction.
    if (alpha < 1.0) scale_to_optimum(D, law, twins, s, e);
  }
}

}  // namespace taylor
