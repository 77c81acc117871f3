#pragma once
// LoadingAdCounter: the panel of the in-level advert break. ClosePanelCallAd asks for
// the paced interstitial "30Sec_InGame_Ad" and, 0.3 s of play time later, switches
// the panel's object off.
#include "engine/core/component.h"

namespace game {

class LoadingAdCounter : public engine::Behaviour {
 public:
  static constexpr const char* kPlacement = "30Sec_InGame_Ad";
  static constexpr float kCloseDelay = 0.3f;

  static void describe(engine::TypeBuilder<LoadingAdCounter>& t);

  void ClosePanelCallAd();
  void ClosePanel();  // the delayed step
};

}  // namespace game
