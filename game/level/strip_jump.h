#pragma once
// StripJump: a tile at the start of an item strip that holds more than one
// category (frocks and skirts; crowns, glasses and gloves) and scrolls the strip
// so that the section `to` starts at its left end, where the first tile sits when
// the strip opens. A jump is no tab selection: it neither changes the tab nor
// counts towards the advert pacing. The strip opens at its start again each time
// it is shown, so its jump tiles are always the first thing in it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace game {

class StripJump : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<engine::SceneObject> to;  // the section: its origin is its left edge
  float margin = 10;                     // room left of the first tile, in the strip's units

  static void describe(engine::TypeBuilder<StripJump>& t);
  void Jump();
  void onEnable() override;
};

}  // namespace game
