/*
 * Composes an object's placement with those of its ancestors, and tests a point by mapping it back
 * into the object's own space, where the rect is axis-aligned.
 */
#include "engine/ui/ui_transform.h"

#include <cmath>

#include "engine/core/euler_projection.h"

namespace engine {
Affine2 rotatedLocalAffine(const SceneObject& o) {
  const ProjectedLinear m = projectedRotation(o.localEulerAngles(), o.localScale().x, o.localScale().y);
  return {m.a, m.b, m.c, m.d, o.localPosition().x, o.localPosition().y};
}

Affine2 worldAffine(const SceneObject& o) {
  Affine2 m = localAffine(o);
  for (const SceneObject* p = o.parent(); p; p = p->parent()) m = localAffine(*p) * m;
  return m;
}

bool rectContains(const Affine2& t, float width, float height, Vec2 world) {
  const float det = t.determinant();
  if (std::fabs(det) < 1e-12f) return false;
  const float x = world.x - t.tx, y = world.y - t.ty;
  // Applies the inverse of the linear part: at scale 2, an offset of 90 becomes 45, inside a width
  // of 100.
  const float lx = (t.d * x - t.c * y) / det;
  const float ly = (-t.b * x + t.a * y) / det;
  return std::fabs(lx) <= width * 0.5f && std::fabs(ly) <= height * 0.5f;
}

}  // namespace engine
