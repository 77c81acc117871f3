#pragma once
// The sprites a tree of scene objects names in its components' sprite fields,
// active or not, in tree order.
#include <functional>
#include <set>
#include <vector>

namespace engine {

class Component;
class Resources;
class SceneObject;
class Sprite;

// Every sprite field that names a sprite, with its object and component.
void forEachNamedSprite(SceneObject& root, Resources& resources,
                        const std::function<void(SceneObject&, const Component&, const Sprite&)>& visit);

// Each sprite once.
void collectSprites(SceneObject& root, Resources& resources, std::vector<const Sprite*>& out,
                    std::set<const Sprite*>& seen);

}  // namespace engine
