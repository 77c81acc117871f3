#include "engine/core/scene_sprites.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/resources/resources.h"

namespace engine {

void collectSprites(SceneObject& root, Resources& resources, std::vector<const Sprite*>& out,
                    std::set<const Sprite*>& seen) {
  forEachInTree(root, [&](SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      const Component& c = *o.component(i);
      for (const FieldInfo& f : c.type().fields) {
        if (f.kind != "sprite") continue;
        const nlohmann::json path = f.get(c);
        if (!path.is_string()) continue;
        if (const Sprite* s = resources.sprite(path.get<std::string>()); s && seen.insert(s).second) out.push_back(s);
      }
    }
  });
}

}  // namespace engine
