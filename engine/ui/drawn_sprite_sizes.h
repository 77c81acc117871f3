#pragma once
// The sprites a scene's objects name, each with how large a texel of it is drawn,
// worked out from the objects as they are built, before the scene shows: for
// getting copies ready at the size they are drawn.
#include <vector>

#include "engine/resources/texture_preparer.h"

namespace engine {

class Resources;
class SceneObject;

// Each sprite of the tree once, in tree order (active objects or not), with the
// largest texel size over the objects naming it, in canvas units. An image's
// sprite is drawn over its object's rect, a sprite renderer's at its native size,
// both under the object's and its parents' scales; a zero scale counts as 1 (an
// object scaled up from nothing as it opens is drawn at its full size). A sprite
// named by another component (one a behaviour swaps in) is taken to be drawn as
// the object's own image or sprite renderer is, and at its native size on an
// object that draws neither.
std::vector<SpriteUse> drawnSpriteSizes(SceneObject& root, Resources& resources);

}  // namespace engine
