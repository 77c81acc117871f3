#pragma once
// What the simulated networks and the consent platform draw, with our own UI
// objects so that it works in the window and headless alike:
//   TestAdView       the full-screen test advert: its network and format written on
//                    it, a close button, and for a rewarded advert the countdown to
//                    its reward;
//   TestBannerView   a labelled box where the banner (which = "Banner") or the MREC
//                    (which = "MREC") is on screen;
//   ConsentFormView  the consent form as a dialog with accept and decline.
// Each reads the facility's state every frame and shows or hides its objects.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "services/ads/ad_enums.h"

namespace services {

const char* networkDisplayName(AdNetwork network);
const char* formatDisplayName(AdFormat format);

class TestAdView : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> panel;  // shown while an advert is up
  engine::Ref<engine::Text> detail;        // "AppLovin MAX  -  Rewarded"
  engine::Ref<engine::Text> countdown;     // the rewarded advert's countdown
  engine::Ref<engine::Text> debugLine;     // ad-unit id and placement, in the facility's debug mode
  static void describe(engine::TypeBuilder<TestAdView>& t);
  void update() override;
  void Close();  // the close button
};

class TestBannerView : public engine::Behaviour {
 public:
  std::string which = "Banner";
  engine::Ref<engine::SceneObject> box;  // placed and sized as the view on screen
  engine::Ref<engine::Text> label;       // sized with the box
  static void describe(engine::TypeBuilder<TestBannerView>& t);
  void update() override;
};

class ConsentFormView : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> dialog;
  engine::Ref<engine::Text> choiceNow;  // the answer kept so far, on the privacy options form
  static void describe(engine::TypeBuilder<ConsentFormView>& t);
  void update() override;
  void Accept();
  void Decline();
};

}  // namespace services
