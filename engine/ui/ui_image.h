#pragma once
// A coloured, optionally textured and partly filled rectangle of the object's size.
// Disabling the component hides it: it then draws nothing and takes no pointer.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_enum_fields.h"

namespace engine {

class Sprite;

class UiImage : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color{};
  FillMethod fillMethod = FillMethod::Simple;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool raycastTarget = true;
  bool preserveAspect = false;

  // Multiplies `color` when drawn, without touching it (so tweens and animations of
  // the colour keep working): a pressed button darkens its graphic through this.
  Color tint{};

  static void describe(TypeBuilder<UiImage>& t) {
    t.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("raycastTarget", &UiImage::raycastTarget)
        .field("preserveAspect", &UiImage::preserveAspect);
  }
};

}  // namespace engine
