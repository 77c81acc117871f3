#pragma once
// KeyboardFocus: playing without a pointer. Tab and Shift+Tab step a visible focus
// ring through the buttons a tap could press now (top row first, left to right),
// the arrows move it to the nearest one that way (scrolling an item strip when its
// next tile is out of sight), and Enter presses it. A, S and space stay the emoji
// handler's. The ring shows from the first of those keys on.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace game {

class KeyboardFocus : public engine::Behaviour {
 public:
  engine::Ref<engine::UiImage> Ring;  // drawn over the focused button, above everything

  static void describe(engine::TypeBuilder<KeyboardFocus>& t);
  void start() override;
  void update() override;

  struct Target {
    engine::Button* button;
    engine::Vec2 centre;  // canvas units
    engine::Vec2 size;
  };
  // The buttons a tap could press now, in Tab order.
  std::vector<Target> targets();
  engine::Button* focused() const { return focused_.get(); }

 private:
  void step(int by);
  bool move(engine::Vec2 direction);
  bool scrollToward(engine::Vec2 direction);
  void showRing();

  engine::Ref<engine::Button> focused_;
  engine::Vec2 pendingMove_{};  // an arrow waiting for its strip to scroll
};

}  // namespace game
