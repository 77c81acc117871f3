/*
 * Walks an object tree and turns the sprite paths held in component fields back into sprites,
 * using the reflection table instead of knowing any component type.
 */
#include "engine/core/scene_sprites.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/resources/resources.h"

namespace engine {

void forEachNamedSprite(SceneObject& root, Resources& resources,
                        const std::function<void(SceneObject&, const Component&, const Sprite&)>& visit) {
  forEachInTree(root, [&](SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      const Component& c = *o.component(i);
      for (const FieldInfo& f : c.type().fields) {
        if (f.kind != "sprite") continue;
        // An unset sprite field reads as JSON null, so the string check skips it.
        const nlohmann::json path = f.get(c);
        if (!path.is_string()) continue;
        if (const Sprite* s = resources.sprite(path.get<std::string>())) visit(o, c, *s);
      }
    }
  });
}

void collectSprites(SceneObject& root, Resources& resources, std::vector<const Sprite*>& out,
                    std::set<const Sprite*>& seen) {
  forEachNamedSprite(root, resources, [&](SceneObject&, const Component&, const Sprite& s) {
    // `seen` belongs to the caller: passing the same set for several trees keeps a shared sprite
    // from being added twice.
    if (seen.insert(&s).second) out.push_back(&s);
  });
}

}  // namespace engine
