// The straightforward forms, written out from the routines' descriptions: no constant is kept,
// no result is remembered, the ranking is the bubble sort of whole entries.
#include "tests/exactness/straightforward.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace straightforward {
namespace {

constexpr double kDegreesPerRadian = 57.29564666748047;

struct Entry {
  double force = 0.0;
  Mat3 matrix;
  Vec3 h;
  Vec3 u;
};
using Ranking = std::array<Entry, 12>;

constexpr int kPlanes[12][3] = {{1, 1, 1},   {1, 1, 1},   {1, 1, 1},   {1, -1, -1},
                                {1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, 1, -1},
                                {-1, 1, -1}, {-1, -1, 1}, {-1, -1, 1}, {-1, -1, 1}};
constexpr int kDirections[12][3] = {{1, 1, -2}, {1, -2, 1},   {-2, 1, 1},   {1, 2, -1},
                                    {1, -1, 2}, {-2, -1, -1}, {-1, -2, -1}, {-1, 1, 2},
                                    {2, 1, -1}, {-1, -1, -2}, {-1, 2, 1},   {2, -1, 1}};
constexpr int kNegatedNormals[12][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, 1, 1},
                                        {-1, 1, 1},   {-1, 1, 1},   {1, -1, 1},   {1, -1, 1},
                                        {1, -1, 1},   {1, 1, -1},   {1, 1, -1},   {1, 1, -1}};
constexpr int kInPlane[12][3] = {{-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}, {1, 0, 1},
                                 {1, 1, 0},  {0, -1, 1}, {-1, 0, 1}, {1, 1, 0},
                                 {0, 1, 1},  {1, -1, 0}, {1, 0, 1},  {0, 1, 1}};

Vec3 unit(const int (&i)[3]) {
  Vec3 v{{static_cast<double>(i[0]), static_cast<double>(i[1]), static_cast<double>(i[2])}};
  norm(v);
  return v;
}

Mat3 columns(const Vec3& a, const Vec3& b, const Vec3& c) {
  Mat3 M;
  for (int i = 0; i < 3; ++i) {
    M.a[3 * i] = a.v[i];
    M.a[3 * i + 1] = b.v[i];
    M.a[3 * i + 2] = c.v[i];
  }
  return M;
}

void sort(Ranking& ranking) {
  for (int i = 1; i <= 11; ++i) {
    for (int j = 12; j >= i + 1; --j) {
      if (ranking[j - 2].force <= ranking[j - 1].force) std::swap(ranking[j - 2], ranking[j - 1]);
    }
  }
}

// Fills the forces of a ranking whose positions hold the table's systems, then sorts it.
void rank(Ranking& ranking, Vec3 (&h)[12], Vec3 (&u)[12], Vec3& a, const Mat3& S,
          std::int32_t code) {
  for (int k = 0; k < 12; ++k) {
    if (code == 2) {
      strainenergy(ranking[k].force, S, h[k], u[k]);
    } else {
      schmid(ranking[k].force, a, h[k], u[k], code);
    }
  }
  for (int k = 0; k < 12; ++k) {
    ranking[k].h = h[k];
    ranking[k].u = u[k];
  }
  sort(ranking);
}

double fold(double angle) {
  return angle > 90.0 ? 180.0 - angle : angle;
}

void frame_angles(const Vec3& u, const Vec3& w, double& Phi, double& phi1, double& phi2) {
  Phi = fold(kDegreesPerRadian * std::acos(w.v[2]));
  phi2 = fold(kDegreesPerRadian * std::acos(w.v[1] / std::sqrt(w.v[0] * w.v[0] + w.v[1] * w.v[1])));
  phi1 = fold(kDegreesPerRadian *
              std::acos(std::sqrt(1.0 - u.v[2] * u.v[2] / (w.v[0] * w.v[0] + w.v[1] * w.v[1]))));
}

}  // namespace

void norm(Vec3& v) {
  const double length = std::sqrt(v.v[0] * v.v[0] + v.v[1] * v.v[1] + v.v[2] * v.v[2]);
  for (double& c : v.v) c = c / length;
}

void cross(const Vec3& a, const Vec3& b, Vec3& w) {
  w.v[0] = a.v[1] * b.v[2] - a.v[2] * b.v[1];
  w.v[1] = a.v[2] * b.v[0] - a.v[0] * b.v[2];
  w.v[2] = a.v[0] * b.v[1] - a.v[1] * b.v[0];
}

void dot(const Vec3& a, const Vec3& b, double& s) {
  s = a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2];
}

void matrix_vector(const Mat3& A, const Vec3& x, Vec3& y) {
  for (int i = 0; i < 3; ++i)
    y.v[i] = A.a[3 * i] * x.v[0] + A.a[3 * i + 1] * x.v[1] + A.a[3 * i + 2] * x.v[2];
}

void matrix_matrix(const Mat3& A, const Mat3& B, Mat3& D) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      D.a[3 * i + j] =
          A.a[3 * i] * B.a[j] + A.a[3 * i + 1] * B.a[3 + j] + A.a[3 * i + 2] * B.a[6 + j];
}

void inverse(const Mat3& A, Mat3& B) {
  const double* a = A.a;
  const double det = a[0] * a[4] * a[8] + a[1] * a[5] * a[6] + a[2] * a[3] * a[7] -
                     a[0] * a[5] * a[7] - a[1] * a[3] * a[8] - a[2] * a[4] * a[6];
  B.a[0] = (a[4] * a[8] - a[5] * a[7]) / det;
  B.a[1] = (a[2] * a[7] - a[1] * a[8]) / det;
  B.a[2] = (a[1] * a[5] - a[2] * a[4]) / det;
  B.a[3] = (a[5] * a[6] - a[3] * a[8]) / det;
  B.a[4] = (a[0] * a[8] - a[2] * a[6]) / det;
  B.a[5] = (a[2] * a[3] - a[0] * a[5]) / det;
  B.a[6] = (a[3] * a[7] - a[4] * a[6]) / det;
  B.a[7] = (a[1] * a[6] - a[0] * a[7]) / det;
  B.a[8] = (a[0] * a[4] - a[1] * a[3]) / det;
}

void similarity_matrix(const Mat3& P, const Mat3& M, Mat3& S) {
  Mat3 T, Q;
  matrix_matrix(P, M, T);
  inverse(P, Q);
  matrix_matrix(T, Q, S);
}

void sjgmatrix(Vec3& d, Vec3& n, Mat3& G) {
  Vec3 t;
  cross(d, n, t);
  norm(d);
  norm(n);
  norm(t);
  inverse(columns(d, t, n), G);
}

void schmid(double& m, Vec3& a, Vec3& h, Vec3& u, std::int32_t code) {
  norm(a);
  norm(h);
  norm(u);
  double cos_phi, cos_lambda;
  dot(a, h, cos_phi);
  dot(a, u, cos_lambda);
  m = static_cast<double>(code) * cos_phi * cos_lambda;
}

void strainenergy(double& F, const Mat3& S, Vec3& h, Vec3& u) {
  norm(h);
  norm(u);
  Vec3 t;
  matrix_vector(S, h, t);
  if (t.v[0] == h.v[0] && t.v[1] == h.v[1] && t.v[2] == h.v[2]) {
    F = 0.0;
    return;
  }
  Vec3 w, e;
  cross(t, h, w);
  cross(h, w, e);
  norm(e);
  double tau, eu;
  dot(t, e, tau);
  dot(e, u, eu);
  F = eu * tau;
}

std::array<int, 12> sorted_systems(const std::array<double, 12>& forces) {
  Ranking ranking;
  for (int k = 0; k < 12; ++k) {
    ranking[k].force = forces[k];
    ranking[k].matrix.a[0] = k;
  }
  sort(ranking);
  std::array<int, 12> order;
  for (int n = 0; n < 12; ++n) order[n] = static_cast<int>(ranking[n].matrix.a[0]);
  return order;
}

void mjtmall(TwinMatrices& twins, Vec3& a, const Mat3& S, std::int32_t code) {
  Vec3 h[12], u[12];
  Ranking ranking;
  for (int k = 0; k < 12; ++k) {
    h[k] = unit(kPlanes[k]);
    u[k] = unit(kDirections[k]);
    const Vec3 hneg = unit(kNegatedNormals[k]);
    const Vec3 t = unit(kInPlane[k]);
    Mat3 N;
    inverse(columns(t, u[k], hneg), N);
    matrix_matrix(columns(t, u[k], h[k]), N, ranking[k].matrix);
  }
  rank(ranking, h, u, a, S, code);
  for (int n = 0; n < 12; ++n) twins[n] = ranking[n].matrix;
}

void twin(TwinMatrices& W, Vec3& y, const Mat3& S, std::int32_t code) {
  Vec3 h[12], u[12];
  Ranking ranking;
  const double s = 1.0 / std::sqrt(2.0);
  for (int k = 0; k < 12; ++k) {
    h[k] = unit(kPlanes[k]);
    u[k] = unit(kDirections[k]);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        ranking[k].matrix.a[3 * i + j] = (i == j ? 1.0 : 0.0) + s * u[k].v[i] * h[k].v[j];
  }
  rank(ranking, h, u, y, S, code);
  for (int n = 0; n < 12; ++n) W[n] = ranking[n].matrix;
}

void find_ptrans(const Mat3& R, AxisTriple& P, const Mat3& G) {
  Mat3 Q;
  inverse(G, Q);
  for (int k = 0; k < 3; ++k) {
    Vec3 e, column;
    e.v[k] = 1.0;
    matrix_vector(Q, e, column);
    matrix_vector(R, column, P[k]);
  }
}

void fcovrt(const TwinMatrices& W, const Mat3& Rinv, AxisTriple& F,
            const std::array<double, 12>& fractions, const AxisTriple& P, std::int32_t m, double f,
            const Mat3& G) {
  for (int k = 0; k < 3; ++k) {
    Vec3 a, q, b;
    for (int i = 0; i < 3; ++i) a.v[i] = (1.0 - f) * P[k].v[i];
    for (int j = 0; j < m; ++j) {
      matrix_vector(W[j], P[k], q);
      for (int i = 0; i < 3; ++i) a.v[i] = a.v[i] + fractions[j] * q.v[i];
    }
    matrix_vector(Rinv, a, b);
    matrix_vector(G, b, F[k]);
  }
}

void ffinal(AxisTriple& A, const AxisTriple& F) {
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) A[k].v[i] = A[k].v[i] + F[k].v[i];
}

void tdttd(const Vec3& s, double& X, double& Y) {
  if (s.v[2] > 0.0) {
    X = s.v[0] / (s.v[2] + 1.0);
    Y = s.v[1] / (s.v[2] + 1.0);
  } else {
    X = s.v[0] / (1.0 - s.v[2]);
    Y = s.v[1] / (1.0 - s.v[2]);
  }
}

void mpog2(const Vec3& p, const Mat3& R, const Mat3& G, double& X, double& Y) {
  Mat3 Rinv, A;
  inverse(R, Rinv);
  matrix_matrix(G, Rinv, A);
  Vec3 s;
  matrix_vector(A, p, s);
  tdttd(s, X, Y);
}

void tpog2(const TwinMatrices& TW, const Vec3& p, const Mat3& R, const Mat3& G, Angles& X,
           Angles& Y) {
  Mat3 Rinv;
  inverse(R, Rinv);
  for (int k = 0; k < 12; ++k) {
    Mat3 RinvTW, A;
    matrix_matrix(Rinv, TW[k], RinvTW);
    matrix_matrix(G, RinvTW, A);
    Vec3 s;
    matrix_vector(A, p, s);
    tdttd(s, X[k], Y[k]);
  }
}

void caleulerangle(const Vec3& d, const Vec3& n, const Mat3& R, const TwinMatrices& TW,
                   Angles& PhiT, Angles& phi1T, Angles& phi2T, double& Phi, double& phi1,
                   double& phi2) {
  Vec3 u, w;
  matrix_vector(R, d, u);
  matrix_vector(R, n, w);
  norm(w);
  norm(u);
  frame_angles(u, w, Phi, phi1, phi2);
  for (int k = 0; k < 12; ++k) {
    Mat3 Q;
    inverse(TW[k], Q);
    Vec3 q, p;
    matrix_vector(Q, w, q);
    matrix_vector(Q, u, p);
    norm(q);
    norm(p);
    frame_angles(p, q, PhiT[k], phi1T[k], phi2T[k]);
  }
}

std::string fixed(double value, int w, int d) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value > 0 ? (w >= 8 ? "Infinity" : "Inf") : (w >= 9 ? "-Infinity" : "-Inf");
  } else {
    char digits[400];
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, d);
    text.assign(digits, result.ptr);
    if (d == 0) text += '.';
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    const std::size_t lead = text[0] == '-' ? 1 : 0;
    if (text.size() == static_cast<std::size_t>(w) + 1 && text.compare(lead, 2, "0.") == 0)
      text.erase(lead, 1);
  }
  if (text.size() > static_cast<std::size_t>(w))
    return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

}  // namespace straightforward
