#include "game/flow/back_key_button.h"

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/paint_order.h"
#include "engine/ui/pointer_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"

namespace game {

DRESSUP_COMPONENT(BackKeyButton, "BackKeyButton")

namespace {

// The button a tap at the object's centre would click is the object's own button.
bool reachableByTap(engine::Runtime& rt, engine::SceneObject& o) {
  const engine::Vec2 centre = engine::worldAffine(o).apply({0, 0});
  for (engine::SceneObject* hit = engine::hitTest(rt, centre); hit; hit = hit->parent()) {
    if (hit == &o) return true;
    if (engine::Button* b = hit->get<engine::Button>(); b && b->enabled()) return false;  // another button's
  }
  return false;
}

}  // namespace

void BackKeyButton::update() {
  engine::Runtime& rt = runtime();
  if (!rt.input().keyUp("escape")) return;
  static const engine::Runtime* lastRuntime = nullptr;
  static std::uint64_t lastFrame = 0;
  if (lastRuntime == &rt && lastFrame == rt.clock().frameCount()) return;
  lastRuntime = &rt;
  lastFrame = rt.clock().frameCount();
  pressTopMost(rt);
}

void BackKeyButton::pressTopMost(engine::Runtime& rt) {
  // In drawing order, so the last one a tap can reach is the top-most.
  std::vector<engine::SceneObject*> shown;
  engine::PaintOrder order;
  order.run(rt, [&](engine::SceneObject& o, const engine::Affine2&, const engine::UiParts& parts) {
    const BackKeyButton* key = o.get<BackKeyButton>();
    if (key && key->enabled() && parts.button && parts.button->clickable()) shown.push_back(&o);
  });
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (reachableByTap(rt, **it)) {
      (*it)->get<engine::Button>()->click();
      return;
    }
}

}  // namespace game
