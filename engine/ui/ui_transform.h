#pragma once
// World transforms of scene objects as 2D affine maps, for drawing and hit testing.
// They agree with SceneObject::transformPoint: the object turned in 3D by its Euler
// angles and projected flat (euler_projection.h), then scaled.
#include "engine/core/scene_object.h"
#include "engine/render/affine2.h"

namespace engine {

// The transform of an object turned about any axis (the general case of localAffine).
Affine2 rotatedLocalAffine(const SceneObject& o);

// The object's transform relative to its parent. Inline because the draw list
// collector asks it of every moved object each frame; most are not turned.
inline Affine2 localAffine(const SceneObject& o) {
  const Vec3& e = o.localEulerAngles();
  if (e.x != 0.0f || e.y != 0.0f || e.z != 0.0f) return rotatedLocalAffine(o);
  const Vec3& s = o.localScale();
  const Vec3& p = o.localPosition();
  return {s.x, 0, 0, s.y, p.x, p.y};
}
// The object's transform relative to the scene root (walks up the parents).
Affine2 worldAffine(const SceneObject& o);

// True when `world` lies inside the rect of `width` x `height` centred on the local
// origin of `transform` (edges included). A collapsed transform contains nothing.
bool rectContains(const Affine2& transform, float width, float height, Vec2 world);

}  // namespace engine
