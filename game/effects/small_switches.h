#pragma once
// Small bound operations and the canvas keeper:
//  - ScrollingImages.OtherImageOn(): hides its own object.
//  - stopanim.StopAnim(): switches off the Animator of its own object.
//  - startanim.CallDescriptionPanelCross(): closes the current level's description panel.
//  - Dont_Destroy: every frame its own canvas renders through the object tagged
//    "MainCamera" (kept in `cam`); SetOrder() / SetOrderAfter() put `canvas` at
//    sorting order 200 / 5.
//  - Effect2: carries no behaviour.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace game {

class ScrollingImages : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<ScrollingImages>& t);
  void OtherImageOn();
};

class stopanim : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<stopanim>& t);
  void StopAnim();
};

class startanim : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<startanim>& t);
  void CallDescriptionPanelCross();
};

class Dont_Destroy : public engine::Behaviour {
 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::SceneObject> cam;

  static void describe(engine::TypeBuilder<Dont_Destroy>& t);
  void update() override;
  void SetOrder();
  void SetOrderAfter();
};

class Effect2 : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<Effect2>&) {}
};

}  // namespace game
