/*
 * Reads and changes two stored settings, text size and reduced motion, and shows them as labels.
 * Nothing is cached here: each reader goes back to the saved preferences, so a change is stored
 * first and then applied and displayed from there.
 */
#include "game/looks/accessibility.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/text_scale.h"

namespace game {

DRESSUP_COMPONENT(AccessibilitySettings, "AccessibilitySettings")

namespace {
constexpr int kTextSizes[] = {100, 125, 150};
}  // namespace

// Accepts just the listed sizes, so a stored 110 reads as 100 and can't reach the text scale.
int storedTextSize(engine::Runtime& rt) {
  const int stored = rt.prefs().getInt(kTextSizeKey, 100);
  for (int size : kTextSizes)
    if (size == stored) return size;
  return 100;
}

bool reducedMotion(engine::Runtime& rt) { return rt.prefs().getInt(kReducedMotionKey) == 1; }

void applyStoredTextSize(engine::Runtime& rt) {
  engine::setTextScale(rt, static_cast<float>(storedTextSize(rt)) / 100.0f);
}

void AccessibilitySettings::describe(engine::TypeBuilder<AccessibilitySettings>& t) {
  t.field("TextSizeLabel", &AccessibilitySettings::TextSizeLabel)
      .field("MotionLabel", &AccessibilitySettings::MotionLabel)
      .op("CycleTextSize", &AccessibilitySettings::CycleTextSize)
      .op("ToggleReducedMotion", &AccessibilitySettings::ToggleReducedMotion);
}

void AccessibilitySettings::onEnable() { showLabels(); }

// Steps 100, 125, 150 and back to 100: the last size has no successor in the loop, so next keeps
// its starting value. The new size must be stored before applyStoredTextSize, which reads it back.
void AccessibilitySettings::CycleTextSize() {
  const int now = storedTextSize(runtime());
  int next = kTextSizes[0];
  for (std::size_t i = 0; i + 1 < std::size(kTextSizes); ++i)
    if (kTextSizes[i] == now) next = kTextSizes[i + 1];
  runtime().prefs().setInt(kTextSizeKey, next);
  applyStoredTextSize(runtime());
  showLabels();
}

void AccessibilitySettings::ToggleReducedMotion() {
  runtime().prefs().setInt(kReducedMotionKey, reducedMotion(runtime()) ? 0 : 1);
  showLabels();
}

// The labels say the setting in words, not by a colour.
void AccessibilitySettings::showLabels() {
  if (engine::Text* size = TextSizeLabel.get()) size->setText("Text size: " + std::to_string(storedTextSize(runtime())) + "%");
  if (engine::Text* motion = MotionLabel.get())
    motion->setText(reducedMotion(runtime()) ? "Reduced motion: on" : "Reduced motion: off");
}

}  // namespace game
