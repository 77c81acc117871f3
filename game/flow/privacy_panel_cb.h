#pragma once
// A reusable privacy-policy panel: when created it runs OnAcceptPolicy at once for a
// policy accepted earlier ("PrivacyPolicy" = 1) and keeps PPPanel hidden; otherwise
// it shows PPPanel until AcceptOurPrivacyPolicy.
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

class PrivacyPanel_CB : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PPPanel;
  std::vector<engine::Binding> OnAcceptPolicy;

  static void describe(engine::TypeBuilder<PrivacyPanel_CB>& t);

  void awake() override { ShowPolicy(); }
  void ShowPolicy();
  void VisitWebsite();
  void AcceptOurPrivacyPolicy();

 private:
  void runOnAccept();
};

}  // namespace game
