// RD, TD, ND as signed axes of the file: M is a signed permutation, so g M^T only moves and
// negates the columns of g, and the angles of the result are those of an exact rotation.
#include "maps/sample_frame.h"

namespace maps {

std::optional<SignedAxis> parse_signed_axis(std::string_view text) {
  SignedAxis axis;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    axis.sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  if (text.size() != 1) return std::nullopt;
  if (text[0] < 'x' || text[0] > 'z') return std::nullopt;
  axis.axis = text[0] - 'x' + 1;
  return axis;
}

std::string axis_text(SignedAxis axis) {
  std::string text = axis.sign < 0 ? "-" : "";
  text += static_cast<char>('x' + axis.axis - 1);
  return text;
}

kernel::Mat3 frame_matrix(const SampleFrame& frame) {
  kernel::Vec3 rd{{0.0, 0.0, 0.0}}, nd{{0.0, 0.0, 0.0}};
  rd.v[frame.rd.axis - 1] = frame.rd.sign;
  nd.v[frame.nd.axis - 1] = frame.nd.sign;
  // TD = ND x RD.
  const kernel::Vec3 td{{nd.v[1] * rd.v[2] - nd.v[2] * rd.v[1],
                         nd.v[2] * rd.v[0] - nd.v[0] * rd.v[2],
                         nd.v[0] * rd.v[1] - nd.v[1] * rd.v[0]}};
  kernel::Mat3 M;
  for (int j = 0; j < 3; ++j) {
    M.a[0 + j] = rd.v[j] + 0.0;
    M.a[3 + j] = td.v[j] + 0.0;
    M.a[6 + j] = nd.v[j] + 0.0;
  }
  return M;
}

kernel::BungeAngles angles_in_frame(const kernel::BungeAngles& fileAngles, const kernel::Mat3& M) {
  const kernel::Mat3 g = kernel::bunge_matrix(fileAngles);
  kernel::Mat3 turned;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      // (g M^T)_ij = sum_k g_ik M_jk.
      turned.at(i, j) = g.at(i, 1) * M.at(j, 1) + g.at(i, 2) * M.at(j, 2) + g.at(i, 3) * M.at(j, 3);
    }
  }
  return kernel::bunge_angles(turned);
}

}  // namespace maps
