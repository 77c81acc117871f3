/*
 * Draws the simulated adverts and the consent dialog by polling: each update() reads the current
 * state through ads(runtime()), shows or hides its root object and rewrites its texts. The views
 * keep no copy of that state. Button taps go the other way, as calls into the services, and their
 * effect shows when a later update() reads the state again.
 */
#include "services/ads/test_ad_views.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "services/ads/ad_services.h"

namespace services {

DRESSUP_COMPONENT(TestAdView, "TestAdView")
DRESSUP_COMPONENT(TestBannerView, "TestBannerView")
DRESSUP_COMPONENT(ConsentFormView, "ConsentFormView")

namespace {
// An unset reference is skipped, so a view works with some of its objects missing. Comparing first
// means the per-frame calls touch the object only on a real change.
void setActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* obj = o.get(); obj && obj->activeSelf() != active) obj->setActive(active);
}
void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* txt = t.get(); txt && txt->text() != text) txt->setText(text);
}
}  // namespace

const char* networkDisplayName(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob: return "AdMob";
    case AdNetwork::Applovin: return "AppLovin MAX";
    case AdNetwork::ironSource: return "ironSource";
  }
  return "?";
}

const char* formatDisplayName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "App open";
    case AdFormat::RewardedInt: return "Rewarded interstitial";
    case AdFormat::NativeAd: return "Native";
    default: return adFormatName(format);
  }
}

void TestAdView::describe(engine::TypeBuilder<TestAdView>& t) {
  t.field("panel", &TestAdView::panel)
      .field("detail", &TestAdView::detail)
      .field("countdown", &TestAdView::countdown)
      .field("debugLine", &TestAdView::debugLine)
      .op("Close", &TestAdView::Close);
}

void TestAdView::update() {
  AdServices& s = ads(runtime());
  const FullScreenAd& ad = s.screen();
  setActive(panel, ad.up);
  if (!ad.up) return;
  setText(detail, std::string(networkDisplayName(ad.network)) + "  -  " + formatDisplayName(ad.format));
  std::string line;
  if (ad.rewarded()) {
    // Rounded up so that 0 appears only once the time is used up: 5 required and 3.2 watched
    // leaves 1.8, shown as 2. Watching past the end, say 6.2 of 5, gives -1, which is shown as 0.
    const int left = static_cast<int>(std::ceil(ad.required - ad.watched));
    line = ad.rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(left < 0 ? 0 : left) + " s";
  }
  // Written for unrewarded adverts too, where the empty line clears the countdown of an earlier
  // rewarded one.
  setText(countdown, line);
  setText(debugLine, s.debugMode ? "unit '" + ad.unit + "'  -  placement '" + s.PlacementName + "'" : std::string());
}

void TestAdView::Close() { ads(runtime()).closeFullScreen(); }

void TestBannerView::describe(engine::TypeBuilder<TestBannerView>& t) {
  t.field("which", &TestBannerView::which).field("box", &TestBannerView::box).field("label", &TestBannerView::label);
}

void TestBannerView::update() {
  AdServices& s = ads(runtime());
  const AdSlot* slot = nullptr;
  std::string text;
  // Any value other than "MREC" is treated as the banner. slot stays null when nothing is on
  // screen, and that alone decides whether the box is hidden.
  if (which == "MREC") {
    if (s.mrec().onScreen()) slot = &s.mrec();
    text = "Test MREC  -  AdMob";
  } else if (auto network = s.visibleBanner()) {
    slot = &s.banner(*network);
    text = std::string("Test banner  -  ") + networkDisplayName(*network);
  }
  setActive(box, slot != nullptr);
  if (!slot) return;
  // The rectangle is copied every frame, so the box follows a slot that moves or changes size
  // while visible.
  if (engine::SceneObject* b = box.get()) {
    b->setLocalPosition({slot->rect.x, slot->rect.y, 0});
    b->setSize({slot->rect.width, slot->rect.height});
  }
  if (engine::Text* l = label.get()) l->object().setSize({slot->rect.width, slot->rect.height});
  setText(label, text);
}

void ConsentFormView::describe(engine::TypeBuilder<ConsentFormView>& t) {
  t.field("dialog", &ConsentFormView::dialog)
      .field("choiceNow", &ConsentFormView::choiceNow)
      .op("Accept", &ConsentFormView::Accept)
      .op("Decline", &ConsentFormView::Decline);
}

void ConsentFormView::update() {
  const ConsentPlatform& consent = ads(runtime()).consent();
  setActive(dialog, consent.formShowing());
  std::string now;
  // The choice is named only on the privacy options form. In all other cases the text is emptied,
  // so an old answer does not linger on a first consent form.
  if (consent.optionsFormShowing() && consent.choice())
    now = *consent.choice() ? "Your choice now: adverts that suit you" : "Your choice now: no adverts chosen for you";
  setText(choiceNow, now);
}
// answerForm ignores a tap when no form is up, so a second tap on either button cannot change the
// stored choice.
void ConsentFormView::Accept() { ads(runtime()).consent().answerForm(true); }
void ConsentFormView::Decline() { ads(runtime()).consent().answerForm(false); }

}  // namespace services
