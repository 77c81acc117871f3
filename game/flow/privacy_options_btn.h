#pragma once
// PrivacyOptionsBtn: the settings' "Privacy choices" button. It opens the consent
// platform's privacy options form, where a player who answered the consent dialog
// changes the answer; it starts no new consent gathering. Where there is no answer
// to change (outside the regions that ask, or before the dialog was answered) the
// button does not take taps and `unavailable` says why. Checked each time the
// button is shown (the settings panel opening).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

class PrivacyOptionsBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> unavailable;

  static void describe(engine::TypeBuilder<PrivacyOptionsBtn>& t);
  void ShowPrivacyOptions();
  void onEnable() override;
};

}  // namespace game
