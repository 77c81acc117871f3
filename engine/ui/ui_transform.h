#pragma once
// World transforms of scene objects as 2D affine maps, for drawing and hit testing.
// They agree with SceneObject::transformPoint: z rotation and scale, with the x and
// y rotations folding the height and width by their cosines.
#include "engine/core/scene_object.h"
#include "engine/render/affine2.h"

namespace engine {

// The object's transform relative to its parent.
Affine2 localAffine(const SceneObject& o);
// The object's transform relative to the scene root (walks up the parents).
Affine2 worldAffine(const SceneObject& o);

// True when `world` lies inside the rect of `width` x `height` centred on the local
// origin of `transform` (edges included). A collapsed transform contains nothing.
bool rectContains(const Affine2& transform, float width, float height, Vec2 world);

}  // namespace engine
