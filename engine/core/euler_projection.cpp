/*
 * Turns Euler angles and a scale into the 2x2 matrix that draws a rotated object flat.
 */
#include "engine/core/euler_projection.h"

#include <cmath>
#include <numbers>

namespace engine {

ProjectedLinear projectedRotation(const Vec3& e, float scaleX, float scaleY) {
  constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
  const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  // The first two rows and columns of Ry * Rz * Rx.
  const float m00 = cy * cz, m01 = -cy * sz * cx + sy * sx;
  const float m10 = sz, m11 = cz * cx;
  // Scale multiplies columns, so it acts before the turn: y = 60 with scaleX 2 gives a = 1.
  return {m00 * scaleX, m10 * scaleX, m01 * scaleY, m11 * scaleY};
}

}  // namespace engine
