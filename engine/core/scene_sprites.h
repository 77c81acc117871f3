#pragma once
// The sprites a tree of scene objects names in its components' sprite fields,
// active or not, each once, in tree order.
#include <set>
#include <vector>

namespace engine {

class Resources;
class SceneObject;
class Sprite;

void collectSprites(SceneObject& root, Resources& resources, std::vector<const Sprite*>& out,
                    std::set<const Sprite*>& seen);

}  // namespace engine
