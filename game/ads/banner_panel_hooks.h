#pragma once
// Panels that change the banner and the MREC while they are visible.
//   BigBannerLoading   enabled: the MREC at the bottom centre (rebuilt there unless it
//                      already sits there), then shown; disabled: hidden.
//   SubimitBannerOff   enabled: the banner hidden; disabled: the banner shown again.
#include "engine/core/component.h"

namespace game {

class BigBannerLoading : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<BigBannerLoading>&) {}
  void onEnable() override;
  void onDisable() override;
};

class SubimitBannerOff : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<SubimitBannerOff>&) {}
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
