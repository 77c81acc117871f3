#pragma once
// Endless ping-pong motions started when the scene starts. Each works out its
// target once, from where its object is at that moment:
//  - ButtonEffect: turns 5 degrees about z, then rocks to -5 degrees at 45 degrees
//    a second, linear.
//  - LeftArrowEffect / DownArrowEffect: move to 0.2 right / 0.2 down of the world
//    position (and to z = 0) in 0.5 s, out-sine.
//  - ScaleBtnEffect: local scale to 1.1 x 1.1 in 0.5 s, out-elastic.
//  - ScaleObject: local scale to its own + 0.1 in 0.5 s, in-back.
//  - moveobj: to its local position + 0.01, taken as world coordinates, in 0.5 s, in-back.
#include "engine/core/component.h"

namespace game {

#define DRESSUP_MOTION_LOOP(Name)                                       \
  class Name : public engine::Behaviour {                               \
   public:                                                              \
    static void describe(engine::TypeBuilder<Name>&) {}                 \
    void start() override;                                              \
  };

DRESSUP_MOTION_LOOP(ButtonEffect)
DRESSUP_MOTION_LOOP(LeftArrowEffect)
DRESSUP_MOTION_LOOP(DownArrowEffect)
DRESSUP_MOTION_LOOP(ScaleBtnEffect)
DRESSUP_MOTION_LOOP(ScaleObject)
DRESSUP_MOTION_LOOP(moveobj)

#undef DRESSUP_MOTION_LOOP

}  // namespace game
