#pragma once
// The accessibility settings, kept in the save: the text size (100, 125 or 150 per
// cent of the designed size, under "Accessibility.TextSize") and reduced motion
// (under "Accessibility.ReducedMotion", 1 = on). Keyboard play and the shape cues of
// chosen tiles, tabs and locks are always on.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Runtime;
class Text;
}  // namespace engine

namespace game {

inline constexpr const char* kTextSizeKey = "Accessibility.TextSize";
inline constexpr const char* kReducedMotionKey = "Accessibility.ReducedMotion";

// The stored text size in per cent (100 when absent or not one of the three).
int storedTextSize(engine::Runtime& rt);
// True when decoration that moves without end (swings, pulses, wobbles) stays still.
bool reducedMotion(engine::Runtime& rt);
// Puts the stored text size into effect (at start-up and when it changes).
void applyStoredTextSize(engine::Runtime& rt);

// The settings panel's two rows: a button that steps the text size and one that
// switches reduced motion, each with the label saying what is set.
class AccessibilitySettings : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TextSizeLabel, MotionLabel;

  static void describe(engine::TypeBuilder<AccessibilitySettings>& t);
  void onEnable() override;
  void CycleTextSize();
  void ToggleReducedMotion();

 private:
  void showLabels();
};

}  // namespace game
