#include "engine/core/platform_view.h"

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::PlatformView, "PlatformView")

namespace engine {

bool inPlatformView(const SceneObject& o) {
  for (const SceneObject* at = &o; at; at = at->parent())
    if (at->get<PlatformView>()) return true;
  return false;
}

}  // namespace engine
