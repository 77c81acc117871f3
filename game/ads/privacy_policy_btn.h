#pragma once
// PrivacyPolicyBtn: a button that opens the privacy-policy page through the ad
// manager (which also holds the next app-open advert back).
#include "engine/core/component.h"

namespace game {

class PrivacyPolicyBtn : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<PrivacyPolicyBtn>& t);
  void VisitWebsite();
};

}  // namespace game
