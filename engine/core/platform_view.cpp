#include "engine/core/platform_view.h"

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::PlatformView, "PlatformView")

namespace engine {

bool inPlatformView(const SceneObject& o) {
  // Asked for every update while an advert covers the app: the registered type is
  // compared by address rather than a cast per component of every ancestor.
  static const TypeInfo* const platformView = TypeRegistry::instance().find(typeid(PlatformView));
  for (const SceneObject* at = &o; at; at = at->parent())
    if (at->component(*platformView)) return true;
  return false;
}

}  // namespace engine
