#pragma once
// Pop-ups that pause the game while they are open, through the one global time
// scale: 0 stops everything on scaled time (the level countdown, tweens, delayed
// calls), 1 lets it run. The last writer wins; pauses are not counted, so closing
// any of these pop-ups resumes the game even if another paused one is still open.
//
//  - UnlockPanelOpen: pauses only when TimeStop is called; resumes when its
//    object is disabled.
//  - popupopen: pauses when its object is enabled, except the dress-item unlock
//    pop-up "UnlcokpanelDressItems", which pauses only through TimeStop; resumes
//    on DisablePop and when disabled.
//  - popupfree: its TimeStop does nothing: this pop-up never pauses.
#include "engine/core/component.h"

namespace game {

inline constexpr const char* kDressItemUnlockPanel = "UnlcokpanelDressItems";

class UnlockPanelOpen : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<UnlockPanelOpen>& t);
  void TimeStop();
  void onDisable() override;
};

class popupopen : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<popupopen>& t);
  void onEnable() override;
  void onDisable() override;
  void TimeStop();
  void DisablePop();
};

class popupfree : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<popupfree>& t);
  void TimeStop() {}
};

}  // namespace game
