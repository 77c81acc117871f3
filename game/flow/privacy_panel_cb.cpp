/*
 * Shows or hides the policy panel according to the stored answer. An answer stored earlier and a
 * fresh acceptance both run the same OnAcceptPolicy bindings, so what they trigger doesn't depend
 * on when the player agreed. An unset PPPanel is skipped.
 */
#include "game/flow/privacy_panel_cb.h"

#include "engine/core/runtime.h"
#include "game/flow/links.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(PrivacyPanel_CB, "PrivacyPanel_CB")

void PrivacyPanel_CB::describe(engine::TypeBuilder<PrivacyPanel_CB>& t) {
  t.field("PPPanel", &PrivacyPanel_CB::PPPanel)
      .field("OnAcceptPolicy", &PrivacyPanel_CB::OnAcceptPolicy)
      .op("VisitWebsite", &PrivacyPanel_CB::VisitWebsite)
      .op("AcceptOurPrivacyPolicy", &PrivacyPanel_CB::AcceptOurPrivacyPolicy);
}

void PrivacyPanel_CB::runOnAccept() {
  for (const engine::Binding& b : OnAcceptPolicy) b.invoke();
}

void PrivacyPanel_CB::ShowPolicy() {
  const bool accepted = runtime().prefs().getInt(keys::PrivacyPolicy) == 1;
  if (accepted) runOnAccept();
  if (engine::SceneObject* panel = PPPanel.get()) panel->setActive(!accepted);
}

void PrivacyPanel_CB::VisitWebsite() { openSettingsLink(runtime(), kPrivacyPolicyLink); }

void PrivacyPanel_CB::AcceptOurPrivacyPolicy() {
  // The bindings run before the key is written, so one that reads PrivacyPolicy here still sees
  // the old value.
  runOnAccept();
  engine::PreferenceStore& prefs = runtime().prefs();
  prefs.setInt(keys::PrivacyPolicy, 1);
  prefs.flush();
  if (engine::SceneObject* panel = PPPanel.get()) panel->setActive(false);
}

}  // namespace game
