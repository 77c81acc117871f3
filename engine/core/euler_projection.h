#pragma once
// How a scene object turned in 3D shows on the flat screen. Euler angles are in
// degrees and turn the object about its parent's axes in the order x, then z, then
// y (the rotation R = Ry * Rz * Rx); the turned object is then projected
// orthographically onto the screen plane (its depth is dropped). A turn about z
// alone is a plain 2D rotation; about x or y alone it folds the height or the width
// by the cosine of the angle.
#include "engine/core/math.h"

namespace engine {

// The 2x2 part of an object's local transform: x' = a*x + c*y; y' = b*x + d*y.
struct ProjectedLinear {
  float a, b, c, d;
};

ProjectedLinear projectedRotation(const Vec3& eulerDegrees, float scaleX, float scaleY);

}  // namespace engine
