#pragma once
// PlatformView marks a subtree as the platform's own view over the app (an advert
// network's advert or banner, a consent dialog): it is not part of the app. It keeps
// running while the app is covered (Runtime::setCovered), and the app's own
// pictures of its screen leave it out.
#include "engine/core/component.h"

namespace engine {

class PlatformView final : public Component {
 public:
  static void describe(TypeBuilder<PlatformView>&) {}
};

// The object or one of its ancestors carries a PlatformView.
bool inPlatformView(const SceneObject& o);

}  // namespace engine
