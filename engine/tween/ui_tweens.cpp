// Tweens of a UiImage's fill amount and colour.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// Unchecked cast: kFill and kColor may only be started on a UiImage, as fill() and color() do.
UiImage& asImage(Entity& e) { return static_cast<UiImage&>(e); }
// The image is a component, so the tween's life is tied to the object carrying it.
SceneObject& imageObject(Entity& e) { return asImage(e).object(); }
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }  // overshooting easings stay in range

// One value uses channel 0 only; the other three are padding.
const TweenProperty kFill{
    [](Entity& e) { return TweenChannels{asImage(e).fillAmount(), 0, 0, 0}; },
    [](Entity& e, const TweenChannels& c) { asImage(e).setFillAmount(unit(c[0])); }, imageObject};
const TweenProperty kColor{
    [](Entity& e) {
      const Color c = asImage(e).color();
      return TweenChannels{c.r, c.g, c.b, c.a};
    },
    [](Entity& e, const TweenChannels& c) { asImage(e).setColor({unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3])}); },
    imageObject};

}  // namespace

namespace tween {

// Only writes are clamped here, not `to`: a linear tween from 0 to 1.5 shows full after two thirds
// of its duration, then holds.
TweenRef fill(UiImage& image, float to, float seconds) {
  Tweens* s = Tweens::of(image.object());
  // Without a system the empty ref still lets callers chain setters.
  return s ? s->start(kFill, image, {to, 0, 0, 0}, seconds) : TweenRef{};
}

TweenRef color(UiImage& image, Color to, float seconds) {
  Tweens* s = Tweens::of(image.object());
  return s ? s->start(kColor, image, {to.r, to.g, to.b, to.a}, seconds) : TweenRef{};
}

}  // namespace tween
}  // namespace engine
