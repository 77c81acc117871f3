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
  bool raycastTarget = true;

  // What is drawn, written through the setters (they tell the draw list).
  const Sprite* sprite() const { return sprite_; }
  const Color& color() const { return color_; }
  FillMethod fillMethod() const { return fillMethod_; }
  float fillAmount() const { return fillAmount_; }
  int fillOrigin() const { return fillOrigin_; }
  bool fillClockwise() const { return fillClockwise_; }
  bool preserveAspect() const { return preserveAspect_; }
  // Multiplies `color` when drawn, without touching it (so tweens and animations of
  // the colour keep working): a pressed button darkens its graphic through this.
  const Color& tint() const { return tint_; }
  void setSprite(const Sprite* s) { setDrawn(sprite_, s); }
  void setColor(Color c) { setDrawn(color_, c); }
  void setAlpha(float a) { setColor({color_.r, color_.g, color_.b, a}); }
  void setFillMethod(FillMethod m) { setDrawn(fillMethod_, m); }
  void setFillAmount(float f) { setDrawn(fillAmount_, f); }
  void setFillOrigin(int o) { setDrawn(fillOrigin_, o); }
  void setFillClockwise(bool c) { setDrawn(fillClockwise_, c); }
  void setPreserveAspect(bool p) { setDrawn(preserveAspect_, p); }
  void setTint(Color c) { setDrawn(tint_, c); }

  static void describe(TypeBuilder<UiImage>& t) {
    t.field("sprite", &UiImage::sprite_)
        .field("color", &UiImage::color_)
        .field("fillMethod", &UiImage::fillMethod_)
        .field("fillAmount", &UiImage::fillAmount_)
        .field("fillOrigin", &UiImage::fillOrigin_)
        .field("fillClockwise", &UiImage::fillClockwise_)
        .field("raycastTarget", &UiImage::raycastTarget)
        .field("preserveAspect", &UiImage::preserveAspect_);
  }

 private:
  const Sprite* sprite_ = nullptr;
  Color color_{};
  FillMethod fillMethod_ = FillMethod::Simple;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  Color tint_{};
};

}  // namespace engine
