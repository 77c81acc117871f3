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

// One per runtime: at most one press per release of the back key, decided before any
// behaviour's update of that frame.
class BackKeyService : public engine::System {
 public:
  void dispatchInput(engine::Runtime& rt, const std::vector<engine::PointerInput>&) override {
    if (!rt.input().keyUp("escape")) return;
    if (engine::SceneObject* top = BackKeyButton::topMost(rt)) top->get<engine::Button>()->click();
  }
};

void BackKeyButton::awake() {
  if (!runtime().system<BackKeyService>()) runtime().addSystem<BackKeyService>();
}

engine::SceneObject* BackKeyButton::topMost(engine::Runtime& rt) {
  // In drawing order, so the last one a tap can reach is the top-most.
  std::vector<engine::SceneObject*> shown;
  engine::PaintOrder order;
  order.run(rt, [&](engine::SceneObject& o, const engine::Affine2&, const engine::UiParts& parts) {
    const BackKeyButton* key = o.get<BackKeyButton>();
    if (key && key->enabled() && parts.button && parts.button->clickable()) shown.push_back(&o);
  });
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (reachableByTap(rt, **it)) return *it;
  return nullptr;
}

}  // namespace game
