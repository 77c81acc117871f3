/*
 * Keeps the button's readiness for taps and the `unavailable` notice in opposite states, asking
 * afresh at each enabling, and passes a tap on to the options form.
 */
#include "game/flow/privacy_options_btn.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/flow/ad_requests.h"

namespace game {

DRESSUP_COMPONENT(PrivacyOptionsBtn, "PrivacyOptionsBtn")

void PrivacyOptionsBtn::describe(engine::TypeBuilder<PrivacyOptionsBtn>& t) {
  t.field("unavailable", &PrivacyOptionsBtn::unavailable).op("ShowPrivacyOptions", &PrivacyOptionsBtn::ShowPrivacyOptions);
}

void PrivacyOptionsBtn::onEnable() {
  const bool available = privacyOptionsAvailable(runtime());
  // Either part may be absent; the other is still updated.
  if (engine::Button* b = object().get<engine::Button>()) b->interactable = available;
  if (engine::SceneObject* u = unavailable.get()) u->setActive(!available);
}

void PrivacyOptionsBtn::ShowPrivacyOptions() { openPrivacyOptions(runtime()); }

}  // namespace game
